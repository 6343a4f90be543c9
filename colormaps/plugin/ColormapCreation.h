#pragma once
// What the finished colour-map wizard hands the colour-map command.
class CWizardColormapSheet;
class CColormapsOperator;

// Type, clip regions, name, then the span, legend text and unit factor of the configuration
// page of the type's family (kinds 4 and 5: only type, clip regions and the empty name).
void FillOperatorFromWizard(CWizardColormapSheet& sheet, CColormapsOperator& op);

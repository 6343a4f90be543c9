/*
 * Defines the runtime class records; only the document classes allow dynamic creation.
 */
#include "celdralib/CeldraApp.h"

IMPLEMENT_DYNAMIC(CCeldraAppBase, CWinApp)
IMPLEMENT_DYNCREATE(CCeldraDocBase, CDocument)
IMPLEMENT_DYNCREATE(CCeldraDoc, CCeldraDocBase)

#pragma once
// GDI on cairo. A device context draws into a cairo image surface: a window's picture, a
// bitmap selected into a memory DC, or a printer page. Pens, brushes, fonts and bitmaps are GDI
// objects behind handles; a handle that is not (or no longer) a live object is refused rather
// than followed. Text is laid out by pango ("DejaVu Sans" unless a font names another face).
#include "win/Types.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_NULL 5
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define TRANSPARENT 1
#define OPAQUE 2
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define DEFAULT_GUI_FONT 17
#define SRCCOPY 0x00CC0020u
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define HORZRES 8
#define VERTRES 10
#define HORZSIZE 4
#define VERTSIZE 6
#define BITSPIXEL 12
#define PLANES 14
#define FW_NORMAL 400
#define FW_BOLD 700
#define LF_FACESIZE 32
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
#define DT_END_ELLIPSIS 0x8000
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define CLR_INVALID 0xFFFFFFFFu

struct LOGPEN {
  UINT lopnStyle = PS_SOLID;
  POINT lopnWidth;
  COLORREF lopnColor = 0;
};
struct LOGBRUSH {
  UINT lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  ULONG_PTR lbHatch = 0;
};
struct LOGFONTW {
  LONG lfHeight = 0;  // < 0: character height in pixels; > 0: cell height; 0: default
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = FW_NORMAL;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  WCHAR lfFaceName[LF_FACESIZE] = {};
};
using LOGFONT = LOGFONTW;
using LPLOGFONT = LOGFONTW*;
struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 32;
  LPVOID bmBits = nullptr;
};
struct TEXTMETRICW {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
};
using TEXTMETRIC = TEXTMETRICW;

// The screen's dots per inch (96 unless a test or the host sets another scale).
int GetSystemDpi();
void SetSystemDpi(int dpi);

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HFONT CreateFontIndirectW(const LOGFONTW* font);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HGDIOBJ GetStockObject(int which);
BOOL DeleteObject(HGDIOBJ obj);  // false for stock objects, unknown handles, or one selected into a DC
int GetObjectW(HGDIOBJ obj, int size, LPVOID out);
#define CreateFontIndirect CreateFontIndirectW
#define GetObject GetObjectW
// The picture behind a bitmap handle (null when it is not a bitmap).
cairo_surface_t* GetBitmapSurface(HBITMAP bitmap);
// Writes a bitmap as a PNG file; false on an unknown handle or a write error.
BOOL SaveBitmapAsPng(HBITMAP bitmap, const char* path);

// A DC over a cairo surface the caller keeps alive (window pictures, printer pages).
HDC CreateSurfaceDC(cairo_surface_t* surface);
HDC CreateCompatibleDC(HDC hdc);  // a memory DC: draws into the bitmap selected into it
BOOL DeleteDC(HDC hdc);
BOOL IsDC(HDC hdc);
cairo_t* GetDCContext(HDC hdc);  // null for a memory DC without a bitmap
// Restricts drawing to a rectangle (the update region of a paint).
void SetDCClip(HDC hdc, const RECT& rect);

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);  // the previous object of that kind, null on error
HGDIOBJ GetCurrentObject(HDC hdc, UINT kind);
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_FONT 6
#define OBJ_BITMAP 7
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
int GetDeviceCaps(HDC hdc, int index);

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL Polyline(HDC hdc, const POINT* points, int count);
BOOL Polygon(HDC hdc, const POINT* points, int count);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
// Fills exactly the pixels of `rect` with an opaque colour (the framework's FillSolidRect).
void FillSolidRectangle(HDC hdc, const RECT& rect, COLORREF color);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);  // CLR_INVALID outside the picture
BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int length);
int DrawTextW(HDC hdc, LPCWSTR text, int length, LPRECT rect, UINT format);
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, LPSIZE size);
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int wSrc, int hSrc,
                DWORD rop);
#define TextOut TextOutW
#define DrawText DrawTextW
#define GetTextExtentPoint32 GetTextExtentPoint32W
#define GetTextMetrics GetTextMetricsW

// A DC over one page of a printer (a PDF surface the caller keeps alive): its device capabilities
// are the page's size in dots at `dpi` dots per inch.
HDC CreatePrinterDC(cairo_surface_t* surface, int widthDots, int heightDots, int dpi);

// Mapping modes: MM_TEXT (one logical unit, one device pixel) and the two scaled ones, whose
// window and viewport extents set the scale (MM_ISOTROPIC keeps x and y alike).
#define MM_TEXT 1
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8
int SetMapMode(HDC hdc, int mode);  // the previous mode, 0 on error
int GetMapMode(HDC hdc);
BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE previous);
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE previous);
BOOL DPtoLP(HDC hdc, LPPOINT points, int count);

// Live GDI objects (stock ones aside) and DCs, for leak checks.
size_t GetGdiObjectCount();

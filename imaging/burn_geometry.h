#pragma once
// The arithmetic of the burn chart views (card and full-size viewer): fitting, zoom
// steps and their labels, wheel and key decisions, and the viewer's window geometry.

#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

namespace imaging {

// The values in which the card and the viewer differ.
struct BurnViewLimits {
    int min_canvas;   // smallest canvas side assumed when fitting
    double max_scale; // largest effective scale
    double min_zoom;
    double max_zoom;
    int first_render_ms; // delay of the render after the picture is loaded
};

inline constexpr BurnViewLimits BURN_CARD_LIMITS{120, 6.0, 0.15, 6.0, 80};
inline constexpr BurnViewLimits BURN_VIEWER_LIMITS{160, 8.0, 0.12, 8.0, 120};

inline constexpr double BURN_FIT_MARGIN = 0.96;
inline constexpr double BURN_MIN_SCALE = 0.08;
inline constexpr double BURN_ZOOM_STEP = 1.18;
inline constexpr int BURN_DEBOUNCE_MS = 80;

// One render: where the picture goes and how large the scrollable area is.
struct BurnRender {
    double fit_scale = 1.0;
    double scale = 1.0;
    QSize size;   // of the drawn picture
    QPoint pos;   // its top-left corner in the scroll area
    QSize region; // the scroll region, from (0, 0)
    QString label;
};

// `resampled` false: the picture cannot be resized and is drawn at its own size.
BurnRender burn_render_geometry(QSize picture, QSize canvas, double zoom,
                                const BurnViewLimits& limits, bool resampled = true);

double burn_zoom_in(double zoom, const BurnViewLimits& limits);
double burn_zoom_out(double zoom, const BurnViewLimits& limits);
// trunc(zoom × 100) followed by "%": the label truncates, so 0.847… reads 84%.
QString burn_zoom_label(double zoom);

// Whether the wheel zooms instead of scrolling. Ctrl zooms; on macOS Qt reports Cmd as
// Control and Ctrl as Meta, so both count there. NumLock is no modifier in Qt and never zooms.
bool burn_wheel_zooms(Qt::KeyboardModifiers mods, bool mac_keys);
bool burn_wheel_zooms(Qt::KeyboardModifiers mods);

// The pixels that one wheel notch scrolls: three units of a tenth of the visible height.
int burn_wheel_scroll_pixels(int visible_height);

enum class BurnKey { None, ZoomIn, ZoomOut, Close };
// The viewer's keys, matched by the text they produce ("+" and "-", keypad included),
// falling back to the key code when a modifier suppresses the text.
BurnKey burn_viewer_key(int key, const QString& text);

// Square and centred on the screen, side within 780 to 980: 1920 × 1080 gives
// 842x842+539+119. The rectangle is the window's outer frame.
QRect burn_viewer_geometry(QSize screen);
// The same square on the screen at `screen`, where its work area `available` holds it with
// its frame; else the largest square that the work area holds, moved inside it.
QRect burn_viewer_geometry(const QRect& screen, const QRect& available);
// As the design writes a geometry: "842x842+539+119".
QString geometry_text(const QRect& r);

} // namespace imaging

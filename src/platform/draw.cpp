// Ports and the drawing routines.
//
// Each port keeps its own drawing state (pen, colours, font, clip), like the windows of the
// original platform. A drawing call opens a painter on the port's device, sets it up from that
// state, draws with antialiasing off for rectangles and lines (exact pixels, as layouts were
// designed) and on for curves, gradients and text, and tells the port's window to repaint.
// A printed page brings its own long-lived painter, since a printer cannot be painted by several
// painters in turn.
#include "platform/draw.h"

#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/text.h"
#include "platform/window_internal.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPdfDocument>
#include <QRegion>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace platform {

using namespace internal;

namespace {

struct PortState {
    RGBColor fore = kBlack;
    RGBColor back = kWhite;
    int pen_w = 1;
    int pen_h = 1;
    PenMode mode = PenMode::Copy;
    int pen_h_pos = 0; // pen location across
    int pen_v_pos = 0; // pen location down
    int font = kSystemFont;
    int size = 12;
    int face = 0;
    bool has_clip = false;
    QPainterPath clip; // in port pixels
    PenPattern pattern = PenPattern::Solid;
};

struct Port {
    QPaintDevice* device = nullptr;
    QImage* image = nullptr;
    QPainter* persistent = nullptr;
    QTransform transform;
    int width = 0;
    int height = 0;
    PortState st;
    std::function<void(const QRegion*)> changed; // told the area drawn (none: anywhere)
    std::unique_ptr<QImage> owned; // off-screen ports
    // A drawing batch: one painter for all the calls until the outermost end, and the window told
    // once at that end. Declared after `owned` so the painter ends before its image goes.
    std::unique_ptr<QPainter> batch;
    int batch_depth = 0;
    bool batch_changed = false;
    bool batch_all = false; // the batch drew outside a limit
    QRegion batch_area;     // what the batch drew, when it was all limited
    // A limited redraw: drawing changes only pixels inside `limit`, and the window is told of
    // that area alone.
    bool limited = false;
    QRegion limit;
    uint64_t drawing_count = 0; // drawing calls into the port, inversions left out
};

std::map<int, Port> g_ports; // port id -> port (windows by number, others negative)
int g_current_port = 0;      // the port drawing goes to; 0 none
int g_next_port_id = -1;     // next id for a port that is not a window's

Port* current() {
    auto it = g_ports.find(g_current_port);
    return it == g_ports.end() ? nullptr : &it->second;
}

void set_up(QPainter& g, const Port& p) {
    g.setTransform(p.transform);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    if (p.st.has_clip) g.setClipPath(p.st.clip);
    if (p.limited) g.setClipRegion(p.limit, Qt::IntersectClip);
}

constexpr int kChangedRects = 32; // a batch's changed area past this many pieces is one box

// Adds what a drawing call with `bounds` (null: unknown) may have changed to `area`; false when
// that may be anywhere.
bool add_changed(const Port& p, const QRect& bounds, QRegion& area) {
    if (bounds.isNull() && !p.limited) return false;
    const QRegion drawn = bounds.isNull() ? p.limit
                          : p.limited     ? p.limit.intersected(bounds)
                                          : QRegion(bounds);
    if (area.rectCount() == 1 && area.boundingRect().contains(drawn.boundingRect())) return true;
    area += drawn;
    if (area.rectCount() > kChangedRects) area = area.boundingRect();
    return true;
}

std::vector<int> g_batches; // ports of the open drawing batches, innermost last

// Opens the batch painter of a port whose batch is open (after its device changed).
void open_batch_painter(Port& p) {
    if (p.persistent || p.batch || p.batch_depth <= 0 || !p.device) return;
    p.batch = std::make_unique<QPainter>(p.device);
    if (!p.batch->isActive()) p.batch.reset();
}

// Runs one drawing step on the current port. A step whose `bounds` (in port pixels) miss the
// limit of a limited redraw is left out whole: what it would change lies outside.
enum class Counted { Yes, No };
template <class F>
void paint(F f, const QRect& bounds = QRect(), Counted counted = Counted::Yes) {
    Port* p = current();
    if (!p || !p->device) return;
    if (p->limited && !bounds.isNull() && !p->limit.intersects(bounds)) return;
    if (counted == Counted::Yes) ++p->drawing_count;
    if (QPainter* one = p->persistent ? p->persistent : p->batch.get()) {
        one->save();
        set_up(*one, *p);
        f(*one, *p);
        one->restore();
        if (p->batch_depth > 0) {
            if (!p->batch_changed) {
                p->batch_all = false;
                p->batch_area = QRegion();
            }
            if (!p->batch_all && !add_changed(*p, bounds, p->batch_area)) p->batch_all = true;
            p->batch_changed = true;
            return;
        }
    } else {
        QPainter g(p->device);
        if (!g.isActive()) return;
        set_up(g, *p);
        f(g, *p);
    }
    if (!p->changed) return;
    QRegion area;
    p->changed(add_changed(*p, bounds, area) ? &area : nullptr);
}

// XOR mode inverts what the pen covers; copy mode paints the colour.
void apply_mode(QPainter& g, const Port& p, QColor& color) {
    if (p.st.mode == PenMode::Xor) {
        g.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        color = Qt::white;
    }
}

// The pen's ink: its colour, through the pen pattern (a 50 % grey pattern touches every other
// pixel, in a checkerboard fixed to the port's pixels).
QBrush pen_brush(const Port& p, const QColor& color) {
    if (p.st.pattern == PenPattern::Dots50 && p.st.mode == PenMode::Copy) {
        // Rows of the 8 x 8 pattern, bit 7 the leftmost pixel; the brush's origin is the port's.
        static constexpr uint8_t kRows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        QImage tile(8, 8, QImage::Format_RGB32);
        const QRgb on = color.rgb(), off = to_qcolor(p.st.back).rgb();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                tile.setPixel(x, y, (kRows[y] >> (7 - x)) & 1 ? on : off);
        return QBrush(tile);
    }
    if (p.st.pattern != PenPattern::Solid) return QBrush(color, Qt::Dense4Pattern);
    return QBrush(color);
}

// Fills a rectangle with the pen's ink. The dotted pattern in copy mode is laid as an image of
// its own pixels: Qt fills a patterned brush row by row through its thread pool, which on a
// loaded machine costs far more than the pixels (the graph grid's long lines).
void fill_with_pen(QPainter& g, const Port& p, const QRect& r, const QColor& c) {
    if (p.st.pattern == PenPattern::Dots50 && p.st.mode == PenMode::Copy && !r.isEmpty() &&
        g.worldTransform().type() <= QTransform::TxTranslate) {
        QImage dots(r.size(), QImage::Format_RGB32);
        const QRgb on = c.rgb(), off = to_qcolor(p.st.back).rgb();
        for (int y = 0; y < r.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(dots.scanLine(y));
            for (int x = 0; x < r.width(); ++x)
                row[x] = ((r.x() + x + r.y() + y) & 1) == 0 ? on : off; // the brush's checkerboard
        }
        g.drawImage(r.topLeft(), dots);
        return;
    }
    g.fillRect(r, pen_brush(p, c));
}

QPainterPath round_rect_path(const Rect& r, int ow, int oh) {
    QPainterPath path;
    QRectF q(r.left, r.top, r.width(), r.height());
    if (ow <= 0 || oh <= 0)
        path.addRect(q);
    else
        path.addRoundedRect(q, std::min(ow, int(r.width())) / 2.0,
                            std::min(oh, int(r.height())) / 2.0);
    return path;
}

QPainterPath oval_path(const Rect& r) {
    QPainterPath path;
    path.addEllipse(QRectF(r.left, r.top, r.width(), r.height()));
    return path;
}

void fill_path(const QPainterPath& path, bool with_back) {
    paint([&](QPainter& g, const Port& p) {
        QColor c = to_qcolor(with_back ? p.st.back : p.st.fore);
        if (!with_back) apply_mode(g, p, c);
        g.setRenderHint(QPainter::Antialiasing, p.st.mode == PenMode::Copy);
        g.fillPath(path, with_back ? QBrush(c) : pen_brush(p, c));
    }, path.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1));
}

// A frame of the pen's size inside the shape: the shape less the shape shrunk by the pen.
void frame_path(const Rect& r, int ow, int oh, bool oval) {
    Port* p = current();
    if (!p || r.empty() || !drawing_reaches(r)) return;
    int pw = p->st.pen_w, ph = p->st.pen_h;
    if (pw <= 0 || ph <= 0) return;
    QPainterPath outer = oval ? oval_path(r) : round_rect_path(r, ow, oh);
    Rect in = make_rect(r.top + ph, r.left + pw, r.bottom - ph, r.right - pw);
    QPainterPath ring = outer;
    if (!in.empty()) {
        QPainterPath inner =
            oval ? oval_path(in)
                 : round_rect_path(in, std::max(0, ow - 2 * pw), std::max(0, oh - 2 * ph));
        ring = outer.subtracted(inner);
    }
    fill_path(ring, false);
}

struct Picture {
    QImage image;                      // raster pictures (at most the reader's bound a side)
    std::unique_ptr<QPdfDocument> pdf; // PDF pictures, rendered at the size drawn
    QSize size;                        // natural size in pixels (points for PDF)
    QImage drawn;                      // the picture at the device size it was last drawn
};
// Picture id -> picture. Made once and never destroyed, like the application object: a PDF
// document closed by the exit handlers, after the PDF library's own statics are gone, throws and
// ends the quitting program with an abort.
std::map<int, Picture>& g_pictures = *new std::map<int, Picture>;
int g_next_picture = 1;

} // namespace

// --- conversions -------------------------------------------------------------------------------

namespace internal {

QColor to_qcolor(const RGBColor& c) {
    return QColor::fromRgba64(c.red, c.green, c.blue, 65535);
}

RGBColor from_qcolor(const QColor& c) {
    QRgba64 v = c.rgba64();
    return RGBColor{v.red(), v.green(), v.blue()};
}

QRect to_qrect(const Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

Rect from_qrect(const QRect& r) {
    return make_rect(r.top(), r.left(), r.top() + r.height(), r.left() + r.width());
}

QString to_qstring(const std::string& macroman) {
    std::string utf8 = macroman_to_utf8(macroman);
    QString s = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

std::string from_qstring(const QString& s) {
    QString t = s;
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return utf8_to_macroman(t.toUtf8().toStdString());
}

QFont make_font(int font_number, int size, int style) {
    QFont f(QString::fromStdString(installed_family(font_number)));
    f.setPixelSize(size > 0 ? size : 12);
    f.setBold(style & kBold);
    f.setItalic(style & kItalic);
    f.setUnderline(style & kUnderline);
    if (style & kCondense)
        f.setStretch(QFont::Condensed);
    else if (style & kExtend)
        f.setStretch(QFont::Expanded);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

int register_port(QPaintDevice* device, int width, int height, QPainter* persistent,
                  const QTransform& transform) {
    int id = g_next_port_id--;
    Port& p = g_ports[id];
    p.device = device;
    p.persistent = persistent;
    p.transform = transform;
    p.width = width;
    p.height = height;
    return id;
}

void unregister_port(int port) {
    g_ports.erase(port);
    if (g_current_port == port) g_current_port = 0;
}

void port_device_changing(int port) {
    auto it = g_ports.find(port);
    if (it != g_ports.end()) it->second.batch.reset();
}

void attach_window_port(int window, QImage* image) {
    Port& p = g_ports[window];
    p.batch.reset();
    p.device = image;
    p.image = image;
    p.width = image ? image->width() : 0;
    p.height = image ? image->height() : 0;
    open_batch_painter(p);
}

void set_port_changed_callback(int port, std::function<void(const QRegion*)> changed) {
    auto it = g_ports.find(port);
    if (it != g_ports.end()) it->second.changed = std::move(changed);
}

QImage* port_image(int port) {
    auto it = g_ports.find(port);
    return it == g_ports.end() ? nullptr : it->second.image;
}

} // namespace internal

// --- ports -------------------------------------------------------------------------------------

int current_port() {
    return current() ? g_current_port : 0;
}

bool set_port(int port) {
    if (!g_ports.count(port)) return false;
    g_current_port = port;
    return true;
}

bool set_port_window(int window) {
    return window > 0 && set_port(window);
}

int port_window() {
    return current_port() > 0 ? g_current_port : 0;
}

Rect port_rect() {
    Port* p = current();
    return p ? make_rect(0, 0, p->height, p->width) : Rect{};
}

void begin_drawing_batch() {
    Port* p = current();
    if (!p) return;
    g_batches.push_back(g_current_port);
    if (p->batch_depth++ == 0) p->batch_changed = false;
    open_batch_painter(*p);
}

void end_drawing_batch() {
    if (g_batches.empty()) return;
    int id = g_batches.back();
    g_batches.pop_back();
    auto it = g_ports.find(id);
    if (it == g_ports.end()) return; // the port went during the batch
    Port& p = it->second;
    if (p.batch_depth <= 0 || --p.batch_depth > 0) return;
    p.batch.reset();
    if (p.batch_changed && p.changed) p.changed(p.batch_all ? nullptr : &p.batch_area);
    p.batch_changed = false;
}

void limit_drawing(const std::vector<Rect>& area) {
    Port* p = current();
    if (!p || !p->transform.isIdentity()) return; // a page is drawn whole
    QRegion limit;
    for (const Rect& r : area)
        if (!r.empty()) limit += to_qrect(r);
    p->limited = true;
    p->limit = limit;
}

void unlimit_drawing() {
    for (auto& [id, p] : g_ports) { // the port current at the start may be another by now
        p.limited = false;
        p.limit = QRegion();
    }
}

bool drawing_reaches(const Rect& r) {
    Port* p = current();
    return p && (!p->limited || p->limit.intersects(to_qrect(r)));
}

bool drawing_limited() {
    Port* p = current();
    return p && p->limited;
}

uint64_t port_drawing_count() {
    Port* p = current();
    return p ? p->drawing_count : 0;
}

bool in_drawing_batch() {
    Port* p = current();
    return p && p->batch_depth > 0;
}

int create_offscreen_port(int width, int height) {
    auto image = std::make_unique<QImage>(std::max(1, width), std::max(1, height),
                                          QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::white);
    int id = register_port(image.get(), image->width(), image->height());
    Port& p = g_ports[id];
    p.image = image.get();
    p.owned = std::move(image);
    return id;
}

void dispose_offscreen_port(int port) {
    if (port < 0) unregister_port(port);
}

bool port_pixel(int port, int x, int y, RGBColor& out) {
    QImage* image = port_image(port);
    if (!image || x < 0 || y < 0 || x >= image->width() || y >= image->height()) return false;
    out = from_qcolor(image->pixelColor(x, y));
    return true;
}

bool save_port_image(int port, const std::string& path) {
    QImage* image = port_image(port);
    if (!image) return false;
    QString p = QString::fromStdString(path);
    QString ext = p.section('.', -1).toLower();
    const char* format = "PNG";
    if (ext == "jpg" || ext == "jpeg")
        format = "JPEG";
    else if (ext == "tif" || ext == "tiff")
        format = "TIFF";
    QImage out = image->convertToFormat(QImage::Format_RGB32);
    return out.save(p, format, format[0] == 'J' ? 95 : -1);
}

// --- pen and colours ---------------------------------------------------------------------------

void set_fore_color(const RGBColor& c) {
    if (Port* p = current()) p->st.fore = c;
}

void set_back_color(const RGBColor& c) {
    if (Port* p = current()) p->st.back = c;
}

RGBColor fore_color() {
    Port* p = current();
    return p ? p->st.fore : kBlack;
}

RGBColor back_color() {
    Port* p = current();
    return p ? p->st.back : kWhite;
}

void pen_size(int width, int height) {
    if (Port* p = current()) {
        p->st.pen_w = std::max(0, width);
        p->st.pen_h = std::max(0, height);
    }
}

void pen_mode(PenMode mode) {
    if (Port* p = current()) p->st.mode = mode;
}

void pen_normal() {
    if (Port* p = current()) {
        p->st.pen_w = p->st.pen_h = 1;
        p->st.mode = PenMode::Copy;
        p->st.pattern = PenPattern::Solid;
    }
}

void pen_pattern(PenPattern pattern) {
    if (Port* p = current()) p->st.pattern = pattern;
}

void move_to(int h, int v) {
    if (Port* p = current()) {
        p->st.pen_h_pos = h;
        p->st.pen_v_pos = v;
    }
}

void move_by(int dh, int dv) {
    if (Port* p = current()) move_to(p->st.pen_h_pos + dh, p->st.pen_v_pos + dv);
}

Point pen_location() {
    Port* p = current();
    return p ? Point{int16_t(p->st.pen_v_pos), int16_t(p->st.pen_h_pos)} : Point{};
}

void line_to(int h, int v) {
    Port* cur = current();
    if (!cur) return;
    int h0 = cur->st.pen_h_pos, v0 = cur->st.pen_v_pos;
    paint([&](QPainter& g, const Port& p) {
        int pw = p.st.pen_w, ph = p.st.pen_h;
        if (pw <= 0 || ph <= 0) return;
        QColor c = to_qcolor(p.st.fore);
        apply_mode(g, p, c);
        if (v0 == v || h0 == h) {
            // Straight lines are one rectangle, so XOR inverts each pixel once.
            fill_with_pen(g, p,
                          QRect(std::min(h0, h), std::min(v0, v), std::abs(h - h0) + pw,
                                std::abs(v - v0) + ph),
                          c);
            return;
        }
        // Bresenham over the pen's top-left corner; each step stamps the pen.
        QPainterPath stamps;
        int dh = std::abs(h - h0), dv = -std::abs(v - v0);
        int sh = h0 < h ? 1 : -1, sv = v0 < v ? 1 : -1;
        int err = dh + dv, x = h0, y = v0;
        for (;;) {
            stamps.addRect(x, y, pw, ph);
            if (x == h && y == v) break;
            int e2 = 2 * err;
            if (e2 >= dv) {
                err += dv;
                x += sh;
            }
            if (e2 <= dh) {
                err += dh;
                y += sv;
            }
        }
        stamps.setFillRule(Qt::WindingFill);
        g.fillPath(stamps.simplified(), pen_brush(p, c));
    }, QRect(std::min(h0, h), std::min(v0, v), std::abs(h - h0) + cur->st.pen_w,
             std::abs(v - v0) + cur->st.pen_h));
    cur->st.pen_h_pos = h;
    cur->st.pen_v_pos = v;
}

void line_by(int dh, int dv) {
    Point at = pen_location();
    line_to(at.h + dh, at.v + dv);
}

// --- shapes ------------------------------------------------------------------------------------

void frame_rect(const Rect& r) {
    if (r.empty()) return;
    paint([&](QPainter& g, const Port& p) {
        int pw = p.st.pen_w, ph = p.st.pen_h;
        if (pw <= 0 || ph <= 0) return;
        QColor c = to_qcolor(p.st.fore);
        apply_mode(g, p, c);
        QBrush ink = pen_brush(p, c);
        if (2 * pw >= r.width() || 2 * ph >= r.height()) {
            g.fillRect(to_qrect(r), ink);
            return;
        }
        g.fillRect(QRect(r.left, r.top, r.width(), ph), ink);
        g.fillRect(QRect(r.left, r.bottom - ph, r.width(), ph), ink);
        g.fillRect(QRect(r.left, r.top + ph, pw, r.height() - 2 * ph), ink);
        g.fillRect(QRect(r.right - pw, r.top + ph, pw, r.height() - 2 * ph), ink);
    }, to_qrect(r));
}

void paint_rect(const Rect& r) {
    if (r.empty()) return;
    paint([&](QPainter& g, const Port& p) {
        QColor c = to_qcolor(p.st.fore);
        apply_mode(g, p, c);
        fill_with_pen(g, p, to_qrect(r), c);
    }, to_qrect(r));
}

void erase_rect(const Rect& r) {
    if (r.empty()) return;
    paint([&](QPainter& g, const Port& p) { g.fillRect(to_qrect(r), to_qcolor(p.st.back)); },
          to_qrect(r));
}

void fill_rect(const Rect& r, const RGBColor& color) {
    if (r.empty()) return;
    paint([&](QPainter& g, const Port&) { g.fillRect(to_qrect(r), to_qcolor(color)); },
          to_qrect(r));
}

void invert_rect(const Rect& r) {
    if (r.empty()) return;
    paint([&](QPainter& g, const Port&) {
        g.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        g.fillRect(to_qrect(r), Qt::white);
    }, to_qrect(r), Counted::No);
}

void frame_round_rect(const Rect& r, int ow, int oh) {
    frame_path(r, ow, oh, false);
}

void paint_round_rect(const Rect& r, int ow, int oh) {
    if (!r.empty()) fill_path(round_rect_path(r, ow, oh), false);
}

void erase_round_rect(const Rect& r, int ow, int oh) {
    if (!r.empty()) fill_path(round_rect_path(r, ow, oh), true);
}

void invert_round_rect(const Rect& r, int ow, int oh) {
    if (r.empty()) return;
    const QPainterPath path = round_rect_path(r, ow, oh);
    paint([&](QPainter& g, const Port&) {
        // No antialiasing: a half-covered pixel would not come back on the second inversion.
        g.setRenderHint(QPainter::Antialiasing, false);
        g.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        g.fillPath(path, QBrush(Qt::white));
    }, to_qrect(r), Counted::No);
}

void frame_oval(const Rect& r) {
    frame_path(r, 0, 0, true);
}

void paint_oval(const Rect& r) {
    if (!r.empty()) fill_path(oval_path(r), false);
}

void erase_oval(const Rect& r) {
    if (!r.empty()) fill_path(oval_path(r), true);
}

// --- clipping ----------------------------------------------------------------------------------

void clip_rect(const Rect& r) {
    clip_round_rect(r, 0, 0);
}

void clip_round_rect(const Rect& r, int ow, int oh) {
    if (Port* p = current()) {
        p->st.has_clip = true;
        p->st.clip = r.empty() ? QPainterPath() : round_rect_path(r, ow, oh);
    }
}

void clip_none() {
    if (Port* p = current()) {
        p->st.has_clip = false;
        p->st.clip = QPainterPath();
    }
}

Rect clip_bounds() {
    Port* p = current();
    if (!p) return Rect{};
    if (!p->st.has_clip) return port_rect();
    return from_qrect(p->st.clip.boundingRect().toAlignedRect());
}

// --- gradients ---------------------------------------------------------------------------------

void paint_axial_gradient(const Rect& r, int ow, int oh, Point from, const RGBColor& from_color,
                          Point to, const RGBColor& to_color) {
    if (r.empty()) return;
    paint([&](QPainter& g, const Port&) {
        QLinearGradient grad(QPointF(from.h, from.v), QPointF(to.h, to.v));
        grad.setColorAt(0, to_qcolor(from_color));
        grad.setColorAt(1, to_qcolor(to_color));
        grad.setSpread(QGradient::PadSpread);
        g.setRenderHint(QPainter::Antialiasing, ow > 0 && oh > 0);
        g.fillPath(round_rect_path(r, ow, oh), QBrush(grad));
    }, to_qrect(r));
}

// --- text --------------------------------------------------------------------------------------

void text_font(int font_number) {
    if (Port* p = current()) p->st.font = font_number & 0xFFFF;
}

void text_size(int size) {
    if (Port* p = current()) p->st.size = size > 0 ? size : 12;
}

void text_face(int style) {
    if (Port* p = current()) p->st.face = style;
}

int current_text_font() {
    Port* p = current();
    return p ? p->st.font : kSystemFont;
}

int current_text_size() {
    Port* p = current();
    return p ? p->st.size : 12;
}

int current_text_face() {
    Port* p = current();
    return p ? p->st.face : 0;
}

namespace {

// Fonts, their metrics and the widths and sizes of texts measured in them, kept per (font, size,
// style): building a font and measuring a text are the costly part of drawing a layout, and a
// redraw measures the same captions again and again. Each table is bounded; a full one starts
// afresh.
struct CachedFont {
    QFont font;
    QFontMetrics metrics;
    std::unordered_map<std::string, int> widths;                // advance widths
    std::unordered_map<std::string, QSize> sizes;               // unwrapped sizes
    std::map<std::pair<std::string, int>, int> wrapped_heights; // heights wrapped to a width
    explicit CachedFont(const QFont& f) : font(f), metrics(f) {}
};

constexpr size_t kCachedFonts = 64;
constexpr size_t kCachedTexts = 4096;

CachedFont& cached_font(int font, int size, int face) {
    static std::map<std::tuple<int, int, int>, std::unique_ptr<CachedFont>> fonts;
    auto key = std::make_tuple(font, size, face);
    auto it = fonts.find(key);
    if (it != fonts.end()) return *it->second;
    if (fonts.size() >= kCachedFonts) fonts.clear();
    auto made = std::make_unique<CachedFont>(make_font(font, size, face));
    return *fonts.emplace(key, std::move(made)).first->second;
}

CachedFont& port_cached_font() {
    Port* p = current();
    return p ? cached_font(p->st.font, p->st.size, p->st.face) : cached_font(kSystemFont, 12, 0);
}

const QFont& port_font() {
    return port_cached_font().font;
}

template <class Map> void keep_bounded(Map& m) {
    if (m.size() >= kCachedTexts) m.clear();
}

Qt::Alignment qt_just(TextJust just) {
    switch (just) {
    case TextJust::Center:
        return Qt::AlignHCenter;
    case TextJust::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

FontMetrics font_metrics() {
    const QFontMetrics& fm = port_cached_font().metrics;
    FontMetrics m;
    m.ascent = fm.ascent();
    m.descent = fm.descent();
    m.widest = fm.maxWidth();
    m.leading = std::max(0, fm.leading());
    return m;
}

int string_width(const std::string& text) {
    CachedFont& cf = port_cached_font();
    auto it = cf.widths.find(text);
    if (it != cf.widths.end()) return it->second;
    keep_bounded(cf.widths);
    int w = cf.metrics.horizontalAdvance(to_qstring(text));
    cf.widths.emplace(text, w);
    return w;
}

void draw_string(const std::string& text) {
    Port* cur = current();
    if (!cur) return;
    QString s = to_qstring(text);
    const QFont& f = port_font();
    int advance = string_width(text);
    // The glyphs' box, with room for slanted and outlined faces to lean past the advance.
    const QFontMetrics& fm = port_cached_font().metrics;
    const int lean = fm.height();
    const QRect glyphs(cur->st.pen_h_pos - lean, cur->st.pen_v_pos - fm.ascent() - lean,
                       advance + 2 * lean, fm.height() + 2 * lean);
    paint([&](QPainter& g, const Port& p) {
        g.setFont(f);
        g.setPen(to_qcolor(p.st.fore));
        g.drawText(QPoint(p.st.pen_h_pos, p.st.pen_v_pos), s);
    }, glyphs);
    cur->st.pen_h_pos += advance;
}

void text_box(const std::string& text, const Rect& r, TextJust just) {
    if (r.empty() || text.empty()) return;
    QString s = to_qstring(text);
    const QFont& f = port_font();
    paint([&](QPainter& g, const Port& p) {
        g.setFont(f);
        g.setPen(to_qcolor(p.st.fore));
        g.setClipRect(to_qrect(r), g.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        g.drawText(to_qrect(r), int(qt_just(just) | Qt::AlignTop | Qt::TextWordWrap), s);
    }, to_qrect(r));
}

int text_box_height(const std::string& text, int width) {
    CachedFont& cf = port_cached_font();
    auto key = std::make_pair(text, std::max(0, width));
    if (auto it = cf.wrapped_heights.find(key); it != cf.wrapped_heights.end()) return it->second;
    keep_bounded(cf.wrapped_heights);
    const QFont& f = cf.font;
    const QFontMetrics& fm = cf.metrics;
    QString s = to_qstring(text.empty() ? std::string("y") : text);
    // Every line, wrapped or not, takes one line height (ascent + descent + leading).
    int lines = 0;
    for (const QString& para : s.split(QLatin1Char('\n'))) {
        if (width <= 0 || para.isEmpty()) {
            ++lines;
            continue;
        }
        QTextLayout layout(para, f);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(opt);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
    }
    int height = lines * fm.lineSpacing();
    cf.wrapped_heights.emplace(std::move(key), height);
    return height;
}

void measure_text(const std::string& text, int& width, int& height) {
    CachedFont& cf = port_cached_font();
    auto it = cf.sizes.find(text);
    if (it == cf.sizes.end()) {
        keep_bounded(cf.sizes);
        QRect b = cf.metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop,
                                          to_qstring(text));
        it = cf.sizes.emplace(text, b.size()).first;
    }
    width = it->second.width();
    height = it->second.height();
}

// --- pictures ----------------------------------------------------------------------------------

int load_picture(const std::string& path) {
    QString qpath = QString::fromStdString(path);
    if (!QFile::exists(qpath)) return 0;
    Picture pic;
    QFile head(qpath);
    QByteArray magic;
    if (head.open(QIODevice::ReadOnly)) magic = head.read(5);
    if (magic.startsWith("%PDF")) {
        pic.pdf = std::make_unique<QPdfDocument>(nullptr);
        if (pic.pdf->load(qpath) != QPdfDocument::Error::None || pic.pdf->pageCount() < 1) return 0;
        pic.size = pic.pdf->pagePointSize(0).toSize();
    } else {
        QImageReader reader(qpath);
        reader.setAutoTransform(true);
        if (!reader.read(&pic.image)) return 0;
        pic.size = pic.image.size();
    }
    if (pic.size.isEmpty()) return 0;
    int id = g_next_picture++;
    g_pictures[id] = std::move(pic);
    return id;
}

namespace {

// The image readers' warnings (a damaged file, a bad profile) stay off the console.
QtMessageHandler g_outer_handler = nullptr;
void quiet_reader_messages(QtMsgType type, const QMessageLogContext& context, const QString& m) {
    if (type == QtWarningMsg || type == QtDebugMsg || type == QtInfoMsg) return;
    if (g_outer_handler) g_outer_handler(type, context, m);
}
struct QuietReaders {
    QuietReaders() { g_outer_handler = qInstallMessageHandler(quiet_reader_messages); }
    ~QuietReaders() { qInstallMessageHandler(g_outer_handler); }
    QuietReaders(const QuietReaders&) = delete;
    QuietReaders& operator=(const QuietReaders&) = delete;
};

// The picture at a device size, made once per size and kept for the next draw.
const QImage& picture_at(Picture& pic, QSize px) {
    constexpr int kLargestRender = 8192;
    px = px.expandedTo(QSize(1, 1)).boundedTo(QSize(kLargestRender, kLargestRender));
    if (pic.drawn.size() != px) {
        if (pic.pdf) {
            QuietReaders quiet;
            pic.drawn = pic.pdf->render(0, px);
        } else {
            pic.drawn = pic.image.scaled(px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        if (pic.drawn.format() != QImage::Format_ARGB32_Premultiplied)
            pic.drawn = pic.drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return pic.drawn;
}

} // namespace

namespace internal {

QImage picture_image_at(int picture, int width, int height) {
    auto it = g_pictures.find(picture);
    if (it == g_pictures.end() || width < 1 || height < 1) return QImage();
    return picture_at(it->second, QSize(width, height));
}

} // namespace internal

int load_picture_bounded(const std::string& path, int max_side) {
    constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;
    constexpr qint64 kMaxPixels = 256LL * 1000 * 1000;
    QString qpath = QString::fromStdString(path);
    QFileInfo info(qpath);
    if (!info.isFile() || info.size() > kMaxFileBytes || max_side < 1) return 0;
    QuietReaders quiet;
    Picture pic;
    QFile head(qpath);
    QByteArray magic;
    if (head.open(QIODevice::ReadOnly)) magic = head.read(5);
    if (magic.startsWith("%PDF")) {
        pic.pdf = std::make_unique<QPdfDocument>(nullptr);
        if (pic.pdf->load(qpath) != QPdfDocument::Error::None || pic.pdf->pageCount() < 1) return 0;
        pic.size = pic.pdf->pagePointSize(0).toSize();
    } else {
        QImageReader reader(qpath);
        reader.setAutoTransform(true);
        reader.setAllocationLimit(int(kMaxPixels * 4 / (1024 * 1024)));
        QSize claimed = reader.size();
        QSize natural = claimed;
        if (claimed.isValid()) {
            if (qint64(claimed.width()) * claimed.height() > kMaxPixels) return 0;
            if (claimed.width() > max_side || claimed.height() > max_side)
                reader.setScaledSize(claimed.scaled(max_side, max_side, Qt::KeepAspectRatio));
        }
        if (!reader.read(&pic.image)) return 0;
        if (!natural.isValid() || natural.isEmpty()) natural = pic.image.size();
        if (pic.image.width() > max_side || pic.image.height() > max_side)
            pic.image =
                pic.image.scaled(max_side, max_side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        pic.size = natural; // the arithmetic of a fit works on the picture's own size
    }
    if (pic.size.isEmpty()) return 0;
    int id = g_next_picture++;
    g_pictures[id] = std::move(pic);
    return id;
}

void release_picture(int picture) {
    g_pictures.erase(picture);
}

Rect picture_frame(int picture) {
    auto it = g_pictures.find(picture);
    if (it == g_pictures.end()) return Rect{};
    return make_rect(0, 0, std::min(it->second.size.height(), 32767),
                     std::min(it->second.size.width(), 32767));
}

void draw_picture(int picture, const Rect& r, bool keep_aspect) {
    auto it = g_pictures.find(picture);
    if (it == g_pictures.end() || r.empty()) return;
    Picture& pic = it->second;
    QRect target = to_qrect(r);
    if (keep_aspect) {
        QSize fitted = pic.size.scaled(target.size(), Qt::KeepAspectRatio);
        target = QRect(target.left() + (target.width() - fitted.width()) / 2,
                       target.top() + (target.height() - fitted.height()) / 2, fitted.width(),
                       fitted.height());
    }
    paint([&](QPainter& g, const Port& p) {
        // Made at the device's resolution (a PDF stays sharp, also printed) and kept, so the
        // next draw at that size is a copy.
        QRectF device = p.transform.mapRect(QRectF(target));
        g.drawImage(QRectF(target), picture_at(pic, device.size().toSize()));
    }, target);
}

int draw_picture_file(const std::string& path, const Rect& r, bool keep_aspect) {
    int pic = load_picture(path);
    if (!pic) return kFileNotFound;
    draw_picture(pic, r, keep_aspect);
    release_picture(pic);
    return kNoErr;
}

// --- kept areas --------------------------------------------------------------------------------

namespace {

struct KeptArea {
    QRect rect;
    QImage pixels;
};
std::map<int, KeptArea> g_kept; // keep id -> the pixels of a port rectangle
int g_next_keep = 1;

// The current port's image and the rectangle clipped to it, when the port can keep areas.
QImage* keepable(const Rect& r, QRect& out) {
    Port* p = current();
    if (!p || !p->image || !p->transform.isIdentity()) return nullptr;
    if (p->image->format() != QImage::Format_ARGB32_Premultiplied) return nullptr;
    out = QRect(r.left, r.top, r.width(), r.height()).intersected(p->image->rect());
    return out.isEmpty() ? nullptr : p->image;
}

} // namespace

int keep_port_area(const Rect& r, int id) {
    QRect qr;
    QImage* image = keepable(r, qr);
    if (!image) return 0;
    if (id <= 0) id = g_next_keep++;
    KeptArea& k = g_kept[id];
    k.rect = qr;
    k.pixels = image->copy(qr);
    return id;
}

bool port_area_equals(int id, const Rect& r) {
    QRect qr;
    QImage* image = keepable(r, qr);
    auto it = g_kept.find(id);
    if (!image || it == g_kept.end() || it->second.rect != qr) return false;
    const QImage& kept = it->second.pixels;
    const size_t bytes = size_t(qr.width()) * 4;
    for (int y = 0; y < qr.height(); ++y) {
        const uchar* shown = image->constScanLine(qr.top() + y) + size_t(qr.left()) * 4;
        if (std::memcmp(shown, kept.constScanLine(y), bytes) != 0) return false;
    }
    return true;
}

bool put_back_port_area(int id, const Rect& r) {
    QRect qr;
    auto it = g_kept.find(id);
    if (!keepable(r, qr) || it == g_kept.end() || it->second.rect != qr) return false;
    const QImage& kept = it->second.pixels;
    paint([&](QPainter& g, const Port&) {
        g.setCompositionMode(QPainter::CompositionMode_Source);
        g.drawImage(qr.topLeft(), kept);
    }, qr);
    return true;
}

void forget_port_area(int id) {
    g_kept.erase(id);
}

} // namespace platform

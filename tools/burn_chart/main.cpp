// Draws the burn chart bong.png: front and back figures by the adult rule of nines, the
// Lund and Browder table by age and the palm rule. Run:
//   QT_QPA_PLATFORM=offscreen <build>/bin/burn_chart_generator resources/runtime/bong.png
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTransform>

#include <cstdio>

#include "rules/burn_chart_data.h"
#include "rules/burn_figure.h"

namespace {

using namespace burn_chart;
using rules::Figure;
using rules::figure_outline;

// Width and height of the square canvas in pixels. The panels in draw_chart sit at absolute
// positions chosen for 1600, so changing this alone resizes the sheet but not its contents.
constexpr int SIDE = 1600;
const QColor INK(0x0f, 0x17, 0x2a);
const QColor TITLE(0x07, 0x59, 0x85);
const QColor MUTED(0x47, 0x55, 0x69);
const QColor OUTLINE(0x33, 0x41, 0x55);
const QColor RULE(0xcb, 0xd5, 0xe1);
const QColor PANEL(0xf8, 0xfb, 0xff);

// One tint per body region, shared by the figures, the legend and the Lund and Browder rows. The
// colour is what links a table row to its place on the body, so use the same constant in all of
// them.
const QColor TINT_HEAD(0xfe, 0xf0, 0x8a);
const QColor TINT_ARM(0xbb, 0xf7, 0xd0);
const QColor TINT_FRONT(0xbf, 0xdb, 0xfe);
const QColor TINT_BACK(0xc7, 0xd2, 0xfe);
const QColor TINT_THIGH(0xfe, 0xd7, 0xaa);
const QColor TINT_LEG(0xfb, 0xcf, 0xe8);
const QColor TINT_PERINEUM(0xfe, 0xca, 0xca);

// Sizes are in pixels rather than points, so the text keeps its proportion to the fixed layout
// whatever resolution the platform reports.
QFont font(int px, bool bold = false) {
    QFont f;
    f.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

QString u(const char* text) {
    return QString::fromUtf8(text);
}

// A percentage in quarters as the chart prints it: 9½, 2¾, 13.
QString quarters_text(int q) {
    static const char* const fraction[] = {"", "¼", "½", "¾"};
    // The remainder indexes the fraction table, so q must not be negative. 38 gives 9 and
    // remainder 2, "9½"; 2 gives "½" without a leading zero; 0 still prints "0".
    const int whole = q / 4;
    return (whole == 0 && q % 4 != 0 ? QString() : QString::number(whole)) + u(fraction[q % 4]);
}

// The pen width is in the painter's current units, so inside draw_figure the outline scales with
// the body. Pen and brush stay set for whatever is drawn next.
void fill_region(QPainter& p, const QPainterPath& path, const QColor& tint) {
    p.setPen(QPen(OUTLINE, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(tint);
    p.drawPath(path);
}

// A percentage in a white pill, centred on `at`, readable over outlines.
void region_label(QPainter& p, QPointF at, const QString& text, int px = 30) {
    p.setFont(font(px, true));
    // Only the width of this box is used. The pill's height comes from the font, so labels of one
    // size are equally tall whichever characters they hold.
    const QRectF box = p.fontMetrics().boundingRect(text).adjusted(-9, -3, 9, 3);
    QRectF pill(0, 0, box.width(), p.fontMetrics().height() + 4);
    pill.moveCenter(at);
    p.setPen(QPen(OUTLINE, 1.2));
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    p.setPen(INK);
    p.drawText(pill, Qt::AlignCenter, text);
}

QString percent(double v) {
    // Whole values print without decimals and others with one, then the point becomes a decimal
    // comma: 9.0 gives "9 %" and 4.5 gives "4,5 %".
    QString s = QString::number(v, 'f', v == static_cast<int>(v) ? 0 : 1);
    return s.replace(QLatin1Char('.'), QLatin1Char(',')) + u(" %");
}

// One figure with its halves of the rule of nines: every region counts half its total on
// each face, the trunk its whole front or back, the perineum on the front.
void draw_figure(QPainter& p, QPointF origin, double scale, bool front) {
    const Figure f = figure_outline();
    p.save();
    p.translate(origin);
    p.scale(scale, scale);
    // Later regions paint over earlier ones where their outlines meet, so this order decides which
    // edge stays visible: head, trunk, limbs, then perineum.
    fill_region(p, f.head_neck, TINT_HEAD);
    fill_region(p, f.trunk, front ? TINT_FRONT : TINT_BACK);
    for (int side = 0; side < 2; ++side) {
        fill_region(p, f.arm[side], TINT_ARM);
        fill_region(p, f.thigh[side], TINT_THIGH);
        fill_region(p, f.leg[side], TINT_LEG);
    }
    if (front) {
        fill_region(p, f.perineum, TINT_PERINEUM);
    } else {
        // Spine and the fold of the buttocks, so the back reads as a back.
        p.setPen(QPen(OUTLINE, 1.6, Qt::DashLine));
        // These coordinates belong to the figure's own system, with x = 0 on the midline. They
        // follow the shape from figure_outline() and need adjusting if that shape changes.
        p.drawLine(QPointF(0, 160), QPointF(0, 380));
        p.setPen(QPen(OUTLINE, 1.8));
        QPainterPath fold;
        fold.moveTo(-70, 418);
        fold.cubicTo(-40, 440, -12, 440, 0, 420);
        fold.cubicTo(12, 440, 40, 440, 70, 418);
        p.setBrush(Qt::NoBrush);
        p.drawPath(fold);
    }
    p.restore();

    // Labels are drawn after restore(), so their text and pill borders keep their pixel sizes.
    // This lambda repeats the translate and scale by hand to find the matching page position.
    const auto at = [&](double x, double y) {
        return origin + QPointF(x * scale, y * scale);
    };
    // Dividing by 2.0 keeps the half: a region of 9 shows 4,5 % on each face, where integer
    // division would give 4.
    region_label(p, at(0, 58), percent(NINES_HEAD_NECK / 2.0));
    region_label(p, at(0, 290), percent(front ? NINES_FRONT_TRUNK : NINES_BACK_TRUNK), 38);
    // The sign mirrors each label across the midline, so left and right limbs share one set of
    // offsets.
    for (const double side : {1.0, -1.0}) {
        region_label(p, at(side * 138, 318), percent(NINES_UPPER_LIMB / 2.0), 26);
        region_label(p, at(side * 56, 522), percent(NINES_THIGH / 2.0), 26);
        region_label(p, at(side * 52, 700), percent(NINES_LOWER_LEG_FOOT / 2.0), 26);
    }
    if (front) {
        // The perineum is small: its label sits beside it with a leader line.
        p.setPen(QPen(OUTLINE, 1.6));
        // The line goes first because the pill, centred just below its end, is painted over it.
        p.drawLine(at(0, 470), at(0, 590));
        region_label(p, at(0, 598), percent(NINES_PERINEUM), 22);
    }
}

// Leaves its own pen and brush on the painter, so callers set theirs again before drawing content.
// It must come before that content, since its fill covers the whole rectangle.
void panel(QPainter& p, const QRectF& r) {
    p.setPen(QPen(RULE, 2));
    p.setBrush(PANEL);
    p.drawRoundedRect(r, 18, 18);
}

void heading(QPainter& p, const QRectF& r, const QString& text, int px = 30) {
    p.setPen(TITLE);
    p.setFont(font(px, true));
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void draw_nines_legend(QPainter& p, const QRectF& r) {
    panel(p, r);
    heading(p, QRectF(r.left() + 28, r.top() + 18, r.width() - 56, 50),
            u("QUY TẮC SỐ 9 (WALLACE)"));
    p.setPen(MUTED);
    p.setFont(font(22));
    p.drawText(QRectF(r.left() + 28, r.top() + 66, r.width() - 56, 36), Qt::AlignLeft,
               u("Người lớn, cả hai mặt:"));

    struct Row {
        QColor tint;
        const char* name = nullptr;
        int pct = 0;
        const char* note = nullptr;
    };
    const Row rows[] = {
        {TINT_HEAD, "Đầu – mặt – cổ", NINES_HEAD_NECK, ""},
        {TINT_ARM, "Mỗi chi trên", NINES_UPPER_LIMB, ""},
        {TINT_FRONT, "Thân trước", NINES_FRONT_TRUNK, "ngực – bụng"},
        {TINT_BACK, "Thân sau", NINES_BACK_TRUNK, "lưng – mông"},
        {TINT_THIGH, "Mỗi đùi", NINES_THIGH, ""},
        {TINT_LEG, "Mỗi cẳng chân – bàn chân", NINES_LOWER_LEG_FOOT, ""},
        {TINT_PERINEUM, "Tầng sinh môn – sinh dục", NINES_PERINEUM, ""},
    };
    // y is the running top of the next row. With the panel at 160 it starts at 276; seven rows of
    // 62 plus two notes of 26 bring it to 762, and the totals below end at 870. The closing note
    // starts at 924, so one more row would run into it.
    double y = r.top() + 116;
    for (const Row& row : rows) {
        p.setPen(QPen(OUTLINE, 1.6));
        p.setBrush(row.tint);
        p.drawRoundedRect(QRectF(r.left() + 28, y + 6, 34, 34), 6, 6);
        p.setPen(INK);
        p.setFont(font(25, false));
        QString name = u(row.name);
        p.drawText(QRectF(r.left() + 76, y, 330, 46), Qt::AlignLeft | Qt::AlignVCenter, name);
        p.setFont(font(28, true));
        p.drawText(QRectF(r.right() - 140, y, 112, 46), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(row.pct) + u(" %"));
        // The pointer is read without a null test, so a row with no note must give "" rather than
        // rely on the member's default. A note sits 38 below the row's top and adds 26 to its
        // height.
        if (*row.note != '\0') {
            p.setPen(MUTED);
            p.setFont(font(20));
            p.drawText(QRectF(r.left() + 76, y + 38, 330, 28), Qt::AlignLeft | Qt::AlignVCenter,
                       u(row.note));
            y += 26;
        }
        y += 62;
    }
    p.setPen(QPen(RULE, 2));
    p.drawLine(QPointF(r.left() + 28, y + 4), QPointF(r.right() - 28, y + 4));
    p.setPen(INK);
    p.setFont(font(25, true));
    p.drawText(QRectF(r.left() + 76, y + 14, 330, 46), Qt::AlignLeft | Qt::AlignVCenter,
               u("Mỗi chi dưới"));
    p.drawText(QRectF(r.right() - 140, y + 14, 112, 46), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(NINES_THIGH + NINES_LOWER_LEG_FOOT) + u(" %"));
    p.setFont(font(25, true));
    p.drawText(QRectF(r.left() + 76, y + 62, 330, 46), Qt::AlignLeft | Qt::AlignVCenter,
               u("Tổng cơ thể"));
    // Written out, unlike the sum above it, so the NINES_ constants have to keep adding up to 100
    // with each limb counted twice.
    p.drawText(QRectF(r.right() - 140, y + 62, 112, 46), Qt::AlignRight | Qt::AlignVCenter,
               u("100 %"));
    p.setPen(MUTED);
    p.setFont(font(21));
    p.drawText(QRectF(r.left() + 28, r.bottom() - 96, r.width() - 56, 80),
               Qt::AlignLeft | Qt::TextWordWrap,
               u("Trên hình: số % của mỗi vùng ở mặt đó; hai mặt cộng lại là 100 %."));
}

void draw_lund_browder(QPainter& p, const QRectF& r) {
    panel(p, r);
    heading(p, QRectF(r.left() + 28, r.top() + 16, r.width() - 56, 50),
            u("BẢNG LUND – BROWDER THEO TUỔI (%)"));

    const double left = r.left() + 28;
    const double first_col = 392;
    // The age columns share what the name column leaves: in a panel 1120 wide, 1120 - 56 - 392 =
    // 672 pixels divided by AGE_COUNT. More ages make narrower columns, while the font sizes stay
    // the same.
    const double col = (r.width() - 56 - first_col) / AGE_COUNT;
    const double row_h = 54;
    double y = r.top() + 72;

    // Header row.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe0, 0xf2, 0xfe));
    p.drawRect(QRectF(left, y, r.width() - 56, row_h));
    p.setPen(TITLE);
    p.setFont(font(22, true));
    p.drawText(QRectF(left + 12, y, first_col - 12, row_h), Qt::AlignLeft | Qt::AlignVCenter,
               u("Vùng (một mặt)"));
    for (int a = 0; a < AGE_COUNT; ++a)
        p.drawText(QRectF(left + first_col + a * col, y, col, row_h), Qt::AlignCenter,
                   u(AGE_TITLES[a]));
    y += row_h;

    struct Row {
        const char* name = nullptr;
        // Points at a table of quarter percents with one entry per age column, in the same order
        // as AGE_TITLES.
        const std::array<int, AGE_COUNT>* values = nullptr;
        QColor tint;
    };
    const Row rows[] = {
        {"A – ½ đầu", &HALF_HEAD, TINT_HEAD},
        {"B – ½ một đùi", &HALF_THIGH, TINT_THIGH},
        {"C – ½ một cẳng chân", &HALF_LOWER_LEG, TINT_LEG},
    };
    for (const Row& row : rows) {
        p.setPen(QPen(OUTLINE, 1.4));
        p.setBrush(row.tint);
        p.drawRoundedRect(QRectF(left + 12, y + 15, 28, 28), 5, 5);
        p.setPen(INK);
        p.setFont(font(25));
        p.drawText(QRectF(left + 52, y, first_col - 52, row_h), Qt::AlignLeft | Qt::AlignVCenter,
                   u(row.name));
        p.setFont(font(30, true));
        for (int a = 0; a < AGE_COUNT; ++a)
            p.drawText(QRectF(left + first_col + a * col, y, col, row_h), Qt::AlignCenter,
                       quarters_text((*row.values)[static_cast<std::size_t>(a)]));
        y += row_h;
        p.setPen(QPen(RULE, 1.5));
        p.drawLine(QPointF(left, y), QPointF(r.right() - 28, y));
    }
    // The sums, computed from the figures above and the fixed regions.
    p.setPen(MUTED);
    p.setFont(font(23, true));
    p.drawText(QRectF(left + 12, y, first_col - 12, row_h), Qt::AlignLeft | Qt::AlignVCenter,
               u("Tổng cơ thể"));
    // The total is printed through quarters_text like the cells above, so it too is a count of
    // quarters.
    for (int a = 0; a < AGE_COUNT; ++a)
        p.drawText(QRectF(left + first_col + a * col, y, col, row_h), Qt::AlignCenter,
                   quarters_text(lund_browder_total(a)));
    // With the panel at 1040, the header, three rows and the total take 5 * 54 from 1112, which
    // puts y at 1390 here. The text box below is 100 high and ends at 1490, short of the footnote
    // at 1512.
    y += row_h + 8;

    QString fixed = u("Không đổi theo tuổi: ");
    for (std::size_t i = 0; i < FIXED_REGIONS.size(); ++i) {
        if (i > 0)
            fixed += u(" · ");
        fixed +=
            u(FIXED_REGIONS[i].name) + QLatin1Char(' ') + quarters_text(FIXED_REGIONS[i].quarters);
    }
    p.setPen(INK);
    p.setFont(font(24));
    p.drawText(QRectF(left, y, r.width() - 56, 100), Qt::AlignLeft | Qt::TextWordWrap, fixed);
    p.setPen(MUTED);
    p.setFont(font(21));
    p.drawText(QRectF(left, r.bottom() - 58, r.width() - 56, 40), Qt::AlignLeft | Qt::TextWordWrap,
               u("Mỗi giá trị A, B, C là một mặt (trước hoặc sau): đầu = 2A, mỗi đùi = 2B, mỗi "
                 "cẳng chân = 2C."));
}

void draw_palm_rule(QPainter& p, const QRectF& r) {
    panel(p, r);
    heading(p, QRectF(r.left() + 24, r.top() + 16, r.width() - 48, 50), u("QUY TẮC BÀN TAY"));

    // An open palm with its fingers, tinted like a 1 % region.
    p.save();
    // The hand is drawn around a local origin inside the palm, so the shapes below use small
    // offsets and the whole hand moves with this one line.
    p.translate(r.center().x(), r.top() + 250);
    p.setPen(QPen(OUTLINE, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(TINT_PERINEUM);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(-62, -40, 124, 130), 36, 36);
    const double finger_x[] = {-50, -19, 12, 41};
    const double finger_len[] = {100, 124, 118, 92};
    for (int i = 0; i < 4; ++i) {
        QPainterPath finger;
        // Each finger ends at y = -20 whatever its length, since -40 - len + 20 + len = -20. That
        // is 20 below the palm's top edge, and this overlap lets united() merge them into one
        // outline with no line across the joint.
        finger.addRoundedRect(QRectF(finger_x[i] - 4, -40 - finger_len[i] + 20, 28, finger_len[i]),
                              14, 14);
        hand = hand.united(finger);
    }
    QPainterPath thumb;
    thumb.addRoundedRect(QRectF(-20, -17, 30, 96), 15, 15);
    // Qt applies the last transform first: the thumb turns about its own origin, then moves. Its
    // end at (0, 79) lands near (-104, 6), outside the palm's left edge at -62, while the root at
    // (0, -17) lands near (-36, 74), inside it. Swapping the calls would swing the offset round as
    // well.
    hand = hand.united(QTransform().translate(-48, 62).rotate(135).map(thumb));
    p.drawPath(hand);
    p.restore();
    region_label(p, QPointF(r.center().x(), r.top() + 268), u("≈ 1 %"), 32);

    p.setPen(INK);
    p.setFont(font(24));
    p.drawText(QRectF(r.left() + 24, r.top() + 380, r.width() - 48, 150),
               Qt::AlignLeft | Qt::TextWordWrap,
               u("Lòng bàn tay của chính người bệnh, kể cả các ngón tay, bằng khoảng 1 % diện tích "
                 "cơ thể."));
}

QImage draw_chart() {
    QImage image(SIDE, SIDE, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, and the panels leave gaps between them, so the
    // background must be filled first.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    p.setPen(TITLE);
    p.setFont(font(56, true));
    p.drawText(QRectF(0, 26, SIDE, 76), Qt::AlignCenter, u("% DIỆN TÍCH BỎNG THEO VÙNG CƠ THỂ"));
    p.setPen(MUTED);
    p.setFont(font(25));
    p.drawText(QRectF(0, 102, SIDE, 40), Qt::AlignCenter,
               u("Quy tắc số 9 cho người lớn · Bảng Lund – Browder theo tuổi · Quy tắc bàn tay"));

    // The four panels form a grid with a margin of 30 and gaps of 20: the upper row spans 160 to
    // 1020, the lower 1040 to 1570. Resizing one means moving its neighbours.
    const QRectF figures(30, 160, 1000, 860);
    panel(p, figures);
    for (const bool front : {true, false}) {
        // The caption is centred on the figure's own midline, so it follows when the origin in the
        // rules code moves.
        const double x = rules::figure_origin(front).x();
        p.setPen(TITLE);
        p.setFont(font(30, true));
        p.drawText(QRectF(x - 200, 176, 400, 44), Qt::AlignCenter,
                   front ? u("MẶT TRƯỚC") : u("MẶT SAU"));
        draw_figure(p, rules::figure_origin(front), rules::FIGURE_SCALE, front);
    }
    draw_nines_legend(p, QRectF(1050, 160, 520, 860));
    draw_lund_browder(p, QRectF(30, 1040, 1120, 530));
    draw_palm_rule(p, QRectF(1170, 1040, 400, 530));
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    // Tested after the application object is built, because QGuiApplication removes the options it
    // handles itself, such as -platform, from argc and argv. The object must also exist before
    // draw_chart uses fonts.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    const QImage chart = draw_chart();
    // The format is fixed as PNG whatever the file's extension, and the target folder must already
    // exist.
    if (!chart.save(QCoreApplication::arguments().at(1), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

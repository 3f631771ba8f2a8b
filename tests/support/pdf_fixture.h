#pragma once
// Small PDFs made on the spot: Letter pages with lines of Vietnamese text in Noto Sans.

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

#include <vector>

namespace test_support {

// Line i of a page sits with its baseline at FIRST_BASELINE + i * LINE_STEP points,
// starting LEFT points from the left edge.
inline constexpr int LEFT = 72;
inline constexpr int FIRST_BASELINE = 100;
inline constexpr int LINE_STEP = 24;

inline QByteArray make_pdf(const std::vector<QStringList>& pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Noto Sans"));
    font.setPixelSize(14);
    font.setStyleStrategy(QFont::PreferNoShaping);
    painter.setFont(font);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        for (int i = 0; i < pages[p].size(); ++i)
            painter.drawText(LEFT, FIRST_BASELINE + i * LINE_STEP, pages[p][i]);
    }
    painter.end();
    return bytes;
}

} // namespace test_support

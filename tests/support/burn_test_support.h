/*
 * Makes test pictures as bytes or files, finds kit buttons by their text, and sends input straight
 * to a widget. png_claiming patches the output of png_bytes, and write_file puts such bytes on
 * disk. Wheel and key events go through sendEvent, so the widget has handled them when the helper
 * returns.
 */
#pragma once
// Pictures, buttons and input events for the burn chart view tests.

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui_kit/card_kit.h"

namespace burn_test {

// The path is returned even if opening failed; EXPECT is used because ASSERT cannot stand in a
// function that returns a value.
inline QString write_file(const QString& dir, const QString& name, const QByteArray& bytes) {
    QString path = QDir(dir).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

inline QByteArray png_bytes(QSize size) {
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Colours the top left quarter: 8 × 8 pixels of a 16 × 16 picture.
    p.fillRect(QRect(QPoint(0, 0), size / 2), QColor(2, 136, 209));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(img.save(&buffer, "PNG"));
    return bytes;
}

inline quint32 crc32(const char* data, int n) {
    quint32 c = 0xffffffffu;
    for (int i = 0; i < n; ++i) {
        c ^= static_cast<quint8>(data[i]);
        // The bracket is all ones when the low bit is set and zero otherwise, so the polynomial is
        // applied without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A valid small PNG whose header claims width × height.
inline QByteArray png_claiming(quint32 width, quint32 height) {
    QByteArray bytes = png_bytes(QSize(16, 16));
    // PNG numbers are big-endian: 256 is written as 00 00 01 00.
    const auto put = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xffu);
    };
    put(16, width);
    put(20, height);
    // The type starts at 12, after the 8-byte signature and 4-byte length; 4 type bytes and 13
    // data bytes make 17, so the checksum sits at 29. It must be computed after both sizes are in,
    // or decoders would reject the header.
    put(29, crc32(bytes.constData() + 12, 17)); // IHDR type and data
    return bytes;
}

inline ui_kit::KitButton* button(QWidget* root, const QString& text) {
    for (ui_kit::KitButton* b : root->findChildren<ui_kit::KitButton*>()) {
        if (b->text() == text)
            return b;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

inline void press(QWidget* root, const QString& text) {
    // A missing button has already been reported by button(), so the press is just skipped. No
    // release is sent.
    if (ui_kit::KitButton* b = button(root, text))
        QTest::mousePress(b, Qt::LeftButton);
}

inline void wheel(QWidget* target, int dy, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    // `dy` is the angle delta, where 120 is one notch of a common wheel; the pixel delta stays
    // null.
    QWheelEvent ev(at, target->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, mods,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &ev);
}

inline void key(QWidget* target, int code, const QString& text,
                Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent ev(QEvent::KeyPress, code, mods, text);
    QApplication::sendEvent(target, &ev);
}

inline const QString MINUS = QStringLiteral("\u2212");

} // namespace burn_test

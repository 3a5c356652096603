#pragma once

#include <QByteArray>
#include <QSize>
#include <QtEndian>

namespace tolva::test {

/// The checksum that ends a PNG chunk, over its type and its data.
inline quint32 pngChecksum(QByteArrayView typeAndData) {
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : typeAndData) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

/// The PNG with a header that claims another size, and the pixels that it had.
inline QByteArray withClaimedSize(QByteArray png, QSize size) {
    constexpr qsizetype header = 8 + 4; // After the signature and the chunk's length: type, width, height, ...
    qToBigEndian<quint32>(size.width(), png.data() + header + 4);
    qToBigEndian<quint32>(size.height(), png.data() + header + 8);
    qToBigEndian<quint32>(pngChecksum(QByteArrayView{png}.sliced(header, 4 + 13)), png.data() + header + 4 + 13);
    return png;
}

} // namespace tolva::test

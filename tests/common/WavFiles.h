/*
 * Writes a 440 Hz sine tone as a mono 16-bit PCM WAV file for the tests that play or record. The
 * samples are built first, then a RIFF header sized from them, and both go out in one write that
 * must be complete for true.
 */
#pragma once
// Sound files for the tests that play or record.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cmath>

namespace qltest {

// A mono 16-bit tone of `ms` milliseconds.
inline bool writeWav(const QString& path, int ms, int rate = 22050) {
    // Integer division truncates: 500 ms at the default 22050 Hz gives 11025 frames, which is
    // 22050 data bytes at two bytes per frame.
    const int frames = rate * ms / 1000;
    QByteArray data(frames * 2, Qt::Uninitialized);
    for (int i = 0; i < frames; ++i)
        qToLittleEndian<qint16>(qint16(6000 * std::sin(2 * M_PI * 440.0 * i / rate)), data.data() + 2 * i);
    QByteArray h;
    auto u32 = [&h](quint32 v) { char b[4]; qToLittleEndian(v, b); h.append(b, 4); };
    auto u16 = [&h](quint16 v) { char b[2]; qToLittleEndian(v, b); h.append(b, 2); };
    h.append("RIFF"); u32(quint32(36 + data.size())); h.append("WAVE");
    h.append("fmt "); u32(16); u16(1); u16(1); u32(quint32(rate)); u32(quint32(rate * 2)); u16(2); u16(16);
    h.append("data"); u32(quint32(data.size()));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(h + data) == h.size() + data.size();
}

} // namespace qltest

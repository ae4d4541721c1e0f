#pragma once

// A short PCM wave file of silence (16-bit stereo, 44.1 kHz) for tests that need audio
// files without caring what they sound like.

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

namespace testsupport {

inline QByteArray SilentWave(int iFrames)
{
    QByteArray data(iFrames * 4, '\0');
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    s << quint32(36 + data.size());
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(1) << quint16(2) << quint32(44100) << quint32(44100 * 4)
      << quint16(4) << quint16(16);
    s.writeRawData("data", 4);
    s << quint32(data.size());
    s.writeRawData(data.constData(), static_cast<int>(data.size()));
    return out;
}

} // namespace testsupport

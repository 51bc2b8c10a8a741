// The alert sound: the embedded clip's format, and playing it without an audio device.
#include <QFile>
#include <QTest>
#include <QtEndian>
#include <thread>

#include "gui_tests.h"
#include "platform/alert_sound.h"

namespace {

struct WaveFormat {
    quint16 format = 0;
    quint16 channels = 0;
    quint32 sample_rate = 0;
    quint16 bits = 0;
    qsizetype data_bytes = -1;
};

// Walks the RIFF chunks of a WAV file.
WaveFormat read_wave(const QByteArray& bytes) {
    WaveFormat wave;
    if (!bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return wave;
    }
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const auto size =
            static_cast<qsizetype>(qFromLittleEndian<quint32>(bytes.constData() + at + 4));
        const char* body = bytes.constData() + at + 8;
        if (id == "fmt " && size >= 16) {
            wave.format = qFromLittleEndian<quint16>(body);
            wave.channels = qFromLittleEndian<quint16>(body + 2);
            wave.sample_rate = qFromLittleEndian<quint32>(body + 4);
            wave.bits = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data") {
            wave.data_bytes = std::min(size, bytes.size() - at - 8);
        }
        at += 8 + size + (size % 2);
    }
    return wave;
}

}  // namespace

class AlertSoundTest : public QObject {
    Q_OBJECT

  private slots:
    void the_embedded_clip_is_pcm_stereo_44100_hz_16_bit_of_0_68_s() {
        yy::load_sound_resources();
        QFile clip(QStringLiteral(":/sounds/alert.wav"));
        QVERIFY(clip.open(QIODevice::ReadOnly));
        const WaveFormat wave = read_wave(clip.readAll());
        QCOMPARE(wave.format, quint16{1});
        QCOMPARE(wave.channels, quint16{2});
        QCOMPARE(wave.sample_rate, quint32{44100});
        QCOMPARE(wave.bits, quint16{16});
        QCOMPARE(wave.data_bytes, qsizetype{119808});
    }

    void playing_from_workers_returns_at_once_even_without_audio_output() {
        yy::AlertSound sound;
        std::thread worker([&sound] {
            for (int i = 0; i < 3; ++i) {
                sound.play_alert_sound();
            }
        });
        worker.join();  // the UI thread runs no events meanwhile
        QVERIFY(sound.findChild<QSoundEffect*>() == nullptr);  // made by the first alert
        QTRY_VERIFY(sound.findChild<QSoundEffect*>() != nullptr);
        auto* effect = sound.findChild<QSoundEffect*>();
        QCOMPARE(effect->loopCount(), 1);
        QTRY_COMPARE(effect->status(), QSoundEffect::Ready);  // the player decoded the clip
        sound.play_alert_sound();
        QCoreApplication::sendPostedEvents();  // plays the decoded clip
    }
};

YY_GUI_TEST(AlertSoundTest);
#include "alert_sound_test.moc"

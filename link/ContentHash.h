#pragma once

#include <QByteArray>

#include <memory>

class QIODevice;
class QString;

// The SHA-256 of bytes that travel to or from a device, fed piece by piece as they move.
// Content decides whether a device holds what was sent: sizes agree after most NC edits
// (F100 becomes F250). It runs at the speed of the processor's SHA instructions, and a
// transfer hands its large pieces over with addLater(): they are hashed on a helper thread
// while the next piece moves, so a hash beside every transfer costs it next to nothing.
class ContentHash
{
public:
    static constexpr int kBytes = 32;
    // Pieces smaller than this are hashed at once: a thread is not worth it.
    static constexpr qint64 kLaterBytes = 65536;

    ContentHash();
    ~ContentHash();
    ContentHash(ContentHash &&) noexcept;
    ContentHash &operator=(ContentHash &&) noexcept;

    void add(const char *data, qint64 length);
    void add(const QByteArray &data) { add(data.constData(), data.size()); }
    // Hashes the piece on the helper thread and returns once the piece before is done (so
    // at most one is in hand). The bytes must stay as they are until the next add, wait()
    // or result(), and the hash object goes first.
    void addLater(const char *data, qint64 length);
    // Returns once the piece in hand is hashed: its bytes may change.
    void wait();
    // The digest of everything added (32 bytes); the hash starts anew afterwards.
    QByteArray result();

    static QByteArray of(const QByteArray &data);
    // The digest of a local file's content; empty when it cannot be read whole.
    static QByteArray ofFile(const QString &path);
    static QByteArray ofDevice(QIODevice &device);

    // "9f86d0…" (64 lower-case hex digits), or an empty text for an empty digest.
    static QString toText(const QByteArray &digest);
    // The digest of a text written by toText(); empty when it is not one.
    static QByteArray fromText(const QString &text);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

#include "link/ContentHash.h"

#include "link/FileUpload.h"

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {

// The library's first use, before anything else of it: without its exit handler. The
// workers that hash may still be winding down (a QThread reports finished before its
// thread has ended) when the program exits, and a clean-up at exit would then race their
// own and lose their thread state.
EVP_MD_CTX *newContext()
{
    static const bool initialised = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;
    Q_UNUSED(initialised)
    return EVP_MD_CTX_new();
}

} // namespace

struct ContentHash::State
{
    EVP_MD_CTX *context = newContext();
    // The helper, started by the first piece handed over; pending is the piece in hand.
    std::thread helper;
    std::mutex mutex;
    std::condition_variable changed;
    const char *pending = nullptr;
    qint64 pendingLength = 0;
    bool quit = false;

    State() { EVP_DigestInit_ex(context, EVP_sha256(), nullptr); }
    ~State()
    {
        if (helper.joinable()) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                quit = true;
            }
            changed.notify_all();
            helper.join(); // after the piece in hand: its bytes are the caller's
        }
        EVP_MD_CTX_free(context);
    }

    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return pending || quit; });
            if (!pending)
                return;
            const char *data = pending;
            const qint64 length = pendingLength;
            lock.unlock();
            EVP_DigestUpdate(context, data, size_t(length));
            lock.lock();
            pending = nullptr;
            changed.notify_all();
        }
    }

    void waitIdle(std::unique_lock<std::mutex> &lock)
    {
        changed.wait(lock, [this] { return !pending; });
    }
};

ContentHash::ContentHash() : m_state(std::make_unique<State>()) {}

ContentHash::~ContentHash() = default;
ContentHash::ContentHash(ContentHash &&) noexcept = default;
ContentHash &ContentHash::operator=(ContentHash &&) noexcept = default;

void ContentHash::add(const char *data, qint64 length)
{
    wait(); // in order
    if (length > 0)
        EVP_DigestUpdate(m_state->context, data, size_t(length));
}

void ContentHash::addLater(const char *data, qint64 length)
{
    if (length < kLaterBytes) {
        add(data, length);
        return;
    }
    State &state = *m_state;
    std::unique_lock<std::mutex> lock(state.mutex);
    state.waitIdle(lock);
    if (!state.helper.joinable())
        state.helper = std::thread([&state] { state.run(); });
    state.pending = data;
    state.pendingLength = length;
    state.changed.notify_all();
}

void ContentHash::wait()
{
    State &state = *m_state;
    if (!state.helper.joinable())
        return;
    std::unique_lock<std::mutex> lock(state.mutex);
    state.waitIdle(lock);
}

QByteArray ContentHash::result()
{
    wait();
    QByteArray digest(kBytes, Qt::Uninitialized);
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_state->context, reinterpret_cast<unsigned char *>(digest.data()), &length);
    EVP_DigestInit_ex(m_state->context, EVP_sha256(), nullptr);
    digest.resize(int(length));
    return digest;
}

QByteArray ContentHash::of(const QByteArray &data)
{
    ContentHash hash;
    hash.add(data);
    return hash.result();
}

QByteArray ContentHash::ofDevice(QIODevice &device)
{
    ContentHash hash;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = device.read(buffer.data(), buffer.size());
        if (read < 0)
            return QByteArray();
        if (read == 0)
            return hash.result();
        hash.add(buffer.constData(), read);
    }
}

QByteArray ContentHash::ofFile(const QString &path)
{
    // Regular files only: a FIFO would keep the reader waiting for a writer.
    std::unique_ptr<QIODevice> file;
    if (FileUpload::openRegular(path, &file) != ResultCode::Ok)
        return QByteArray();
    return ofDevice(*file);
}

QString ContentHash::toText(const QByteArray &digest)
{
    return QString::fromLatin1(digest.toHex());
}

QByteArray ContentHash::fromText(const QString &text)
{
    if (text.size() != 2 * kBytes)
        return QByteArray();
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return QByteArray();
    }
    return QByteArray::fromHex(text.toLatin1());
}

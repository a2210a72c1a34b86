// Feeds arbitrary bytes to the reply reader through a socket pair, as a device would send them.
#include "link/CUdiskLink.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace {

class ReplyReader : public CUdiskLink
{
public:
    explicit ReplyReader(Sockets::Handle socket) { setSocket(socket); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Larger inputs would fill the pair's buffer before the reader runs.
    if (size > 65536)
        return 0;
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
        std::abort();
    size_t written = 0;
    while (written < size) {
        const ssize_t rc = ::write(pair[1], data + written, size - written);
        if (rc <= 0)
            std::abort();
        written += size_t(rc);
    }
    ::shutdown(pair[1], SHUT_WR);

    ReplyReader reader(pair[0]);
    QString body;
    const int result = reader.receiveReply(&body, 1000);
    ::close(pair[1]);

    if (result > 0 || result < -6)
        std::abort();
    if (result == 0 || result == -5) {
        // A whole reply was read: header, body and "*" fit in what was sent.
        if (size < 17 || data[0] == 0)
            std::abort();
        if (body.toUtf8().size() > CUdiskLink::kMaxReplyBytes)
            std::abort();
    } else if (!body.isEmpty()) {
        std::abort();
    }
    return 0;
}

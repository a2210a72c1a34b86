/*
 * Loads libpq once, through a function-local static, and resolves five functions from it. Both the
 * outcome and any error text are cached, so a failed load is reported on every call without being
 * tried again.
 */
#include "platform/LibPq.h"

#include <QLibrary>

namespace {

struct Loaded
{
    LibPq functions;
    bool complete = false;
    QString error;
};

template<typename Function> bool resolve(QLibrary &library, const char *name, Function *function)
{
    *function = reinterpret_cast<Function>(library.resolve(name));
    return *function != nullptr;
}

Loaded load()
{
    Loaded loaded;
    // The soname the driver links, kept loaded for the life of the process.
    QLibrary library(QStringLiteral("pq"), 5);
    // The library stays mapped after this QLibrary object goes out of scope, so the resolved
    // pointers remain valid.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) {
        loaded.error = library.errorString();
        return loaded;
    }
    LibPq &f = loaded.functions;
    // The && chain stops at the first missing symbol, so errorString() then describes that symbol.
    loaded.complete = resolve(library, "PQconninfoParse", &f.conninfoParse) &&
                      resolve(library, "PQconninfoFree", &f.conninfoFree) &&
                      resolve(library, "PQfreemem", &f.freemem) &&
                      resolve(library, "PQsetNoticeProcessor", &f.setNoticeProcessor) &&
                      resolve(library, "PQstatus", &f.status);
    if (!loaded.complete)
        loaded.error = library.errorString();
    return loaded;
}

} // namespace

const LibPq *LibPq::get(QString *why)
{
    static const Loaded loaded = load();
    if (loaded.complete)
        return &loaded.functions;
    if (why)
        *why = QStringLiteral("libpq cannot be loaded: ") + loaded.error;
    return nullptr;
}

/*
 * Fetches this PC's id once; the local connection is asked for until open, the plant database's on
 * every call.
 */
#include "journal/JournalTables.h"

#include "journal/HostIdentity.h"

bool JournalTables::ready()
{
    if (m_hostId.isNull())
        m_hostId = HostIdentity::thisPc();
    if (m_journal.isPlant() || !m_ready) {
        m_db = m_journal.database();
        m_ready = m_db.isOpen();
    }
    return m_ready;
}

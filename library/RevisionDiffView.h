#pragma once

#include "library/LibraryError.h"

#include <QObject>
#include <QString>

#include <memory>

class CompareRowsModel;
struct LibraryRevision;
class ProgramLibrary;
class QLabel;
class QTableView;
class QThread;

// Two revisions side by side in a label and a table: their texts are read whole on the
// library's worker (read()), their lines compared on a thread of their own (show()), so a long
// program holds up neither the window nor the library's other work. A comparison no longer
// wanted (stop(), or a new one) is dropped, not waited for.
class RevisionDiffView : public QObject
{
    Q_OBJECT
public:
    struct Lines;
    // What read() found: the texts, or why there are none.
    struct Comparison
    {
        LibraryError error;
        QString labels[2]; // "O1234 r2"
        bool same = false;
        bool binary = false;
        qint64 firstDifference = -1;
        std::shared_ptr<Lines> lines; // the texts, when their lines are to be compared
    };

    // Sets up table for the comparison's rows (fixed-width rows of one height).
    RevisionDiffView(QLabel *label, QTableView *table, QObject *parent);
    ~RevisionDiffView() override;

    // On the library's worker: both revisions' bytes, checked, and whether they differ.
    static Comparison read(ProgramLibrary &library, const LibraryRevision &older,
                           const LibraryRevision &newer);

    // Shows what read() found; shown() follows once the label and the rows are final.
    void show(const Comparison &comparison);
    // Drops a comparison under way and empties the table, the label reading text.
    void clear(const QString &text);
    void stop();

signals:
    void shown();

private:
    void showRows(const QString &names);

    QLabel *m_label;
    QTableView *m_table;
    CompareRowsModel *m_model;
    std::shared_ptr<Lines> m_lines;
    QThread *m_thread = nullptr;
    quint64 m_generation = 0;
};

#include <QtGlobal>
#include <QDir>

// Resources of a static library must be registered explicitly.
void qlInitResources() {
    static bool done = false;
    if (done) return;
    done = true;
    Q_INIT_RESOURCE(ql);
    Q_INIT_RESOURCE(qltexts);
}

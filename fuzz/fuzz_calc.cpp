// A project read from any file and then calculated, network twice as the strang overview
// does: no input may make the calculation fail other than through its message lines, the
// run's shortcuts give what the plain run gives bit for bit, and the calculated project
// saves and reads back unchanged.

#include "calc/recalc.h"
#include "files/projectfile.h"
#include "fuzzsupport.h"
#include "projectdiff.h"

namespace {

// Every field of every strang and section, the ones the file does not hold included.
bool sameFields(const Project& a, const Project& b) {
    ProjectDifferences d;
    d.withUnstored = true;
    d.project(a, b);
    return d.lines.isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Harness h;
    const QString path = h.dir().write(QStringLiteral("input.kx"), data, size);
    Session& s = h.session();
    Session& plain = h.session(2);
    // The notices of both runs, kept beside what the harness does with them.
    QStringList notices, plainNotices;
    const auto recordInto = [](Session& x, QStringList& into) {
        x.notify = [&into, before = x.notify](const QString& tag, const QString& text) {
            before(tag, text);
            into << text;
        };
    };
    recordInto(s, notices);
    recordInto(plain, plainNotices);
    h.readProject(0, path); // a half-read project is calculated too: the user can do it
    h.readProject(2, path);
    const QList<calc::CalcMessage> messages = calc::recalcNetwork(s);
    if (calc::recalcNetwork(plain, {false}) != messages || notices != plainNotices ||
        s.LastStrang != plain.LastStrang || !sameFields(s.project, plain.project))
        fuzz::Folder::fail("the network run's shortcuts change what it finds");
    h.checkProjectRoundTrip();
    return 0;
}

// One of the program's own files read at start-up (KALVEX_FUZZ_FILE: the settings, the
// fluid or roughness table, the pipe or zeta list, the plausibility ranges), the others as
// shipped. The settings save and read back unchanged; the two tables go into every saved
// project, so a project with them saves and reads back unchanged; the plausibility ranges
// read are used on a few sections of each cross-section form, for a liquid and a gas.

#include "calc/plausibility.h"
#include "files/startup.h"
#include "fuzzsupport.h"

namespace {

// Sections that the usual ranges find fault with and ones they do not, checked with the
// ranges read: each rule meets whatever numbers the file gave it. A project of its own,
// made once (only its fluid changes), so that the session's stays as the reading left it.
Project& sectionsToCheck() {
    static Project& p = []() -> Project& {
        Project& q = *new Project();
        Strang& st = q.strang[1];
        st.Rbez = QStringLiteral("Fuzz");
        st.Nts = 5;
        const struct {
            qint16 RK;
            float Dia, A1, A2, Aka, Uka, Lang, Mpin;
        } rows[] = {{0, 0.0273f, 0, 0, 0, 0, 10, 400},
                    {0, 27.3f, 0, 0, 0, 0, 10, 400},
                    {1, 0, 0.4f, 200, 0, 0, 0, 0.001f},
                    {2, 0, 0, 0, 0.06f, 0.5f, 5, 0},
                    {0, 0.1f, 0, 0, 0, 0, 5, 2}};
        for (int k = 0; k < 5; ++k) {
            Section& x = st.sec[k + 1];
            x.RK = rows[k].RK;
            x.Dia = rows[k].Dia;
            x.A1 = rows[k].A1;
            x.A2 = rows[k].A2;
            x.Aka = rows[k].Aka;
            x.Uka = rows[k].Uka;
            x.Lang = rows[k].Lang;
            x.Mpin = rows[k].Mpin;
            x.Par = 1;
            x.Ks = 0.1f;
        }
        return q;
    }();
    return p;
}

// The sections above, for a liquid and for a gas.
void checkWithRanges(const Session& s) {
    Project& p = sectionsToCheck();
    for (const auto& [rho, eta] : {std::pair{977.8f, 4.04e-4f}, std::pair{1.2f, 1.8e-5f}}) {
        p.Rhof = rho;
        p.Etaf = eta;
        for (const calc::Plausibility& w : calc::projectWarnings(p, s.plausibility))
            (void)calc::plausibilityLine(w);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Harness h;
    const fuzz::Folder& dir = h.dir();
    static const bool installed = (dir.installProgramFiles(), true);
    (void)installed;
    const QString name = QStringLiteral(KALVEX_FUZZ_FILE);
    dir.write(name, data, size);
    Session& s = h.session();
    if (!LoadStartup(s)) return 0;

    if (name == u"Userp.txt") {
        if (!SaveSettings(s)) fuzz::Folder::fail("the settings did not save");
        const QByteArray first = fuzz::Folder::readBytes(dir.file(name));
        Session& back = h.session(1);
        if (!LoadStartup(back)) fuzz::Folder::fail("the saved settings do not read");
        if (!SaveSettings(back)) fuzz::Folder::fail("the read-back settings did not save");
        if (fuzz::Folder::readBytes(dir.file(name)) != first)
            fuzz::Folder::fail("the settings saved after reading back differ");
    } else if (name == u"Fluid.txt" || name == u"Rauigkeit.txt") {
        h.checkProjectRoundTrip();
    } else if (name == u"Plausibilitaet.txt") {
        checkWithRanges(s);
    }
    return 0;
}

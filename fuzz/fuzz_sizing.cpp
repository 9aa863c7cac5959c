// The pipe sizing's settings, "Dimensionierung.txt", as the sizing window and "kalvex size"
// read them. Settings that were taken save and read back to the same file, and size a small
// water network and a small air network (round pipes, and rectangular ducts for the air)
// whatever limits, series, aspect ratio and roughness they hold.

#include "calc/pipesizing.h"
#include "calc/recalc.h"
#include "files/ductreference.h"
#include "files/sizingsettings.h"
#include "files/startup.h"
#include "fuzzsupport.h"

namespace {

// A network in the fuzzer's program folder, with the shipped reference files read and its
// results calculated: what the sizing starts from. Made once, never changed.
Session& network(const fuzz::Folder& dir, bool air) {
    auto* s = new Session();
    s->programDir = dir.path();
    s->notify = [](const QString&, const QString&) {};
    if (!LoadStartup(*s)) fuzz::Folder::fail("the shipped reference files do not load");
    Project& p = s->project;
    p.Rhof = air ? 1.2f : 977.8f;
    p.Etaf = air ? 1.8e-5f : 4.04e-4f;
    p.Rho0 = 1000;
    p.Dp0 = 100000;
    p.Tim = 1;
    const float flow = air ? 600 : 800; // kg/h
    for (int i : {1, 2}) {
        Strang& st = p.strang[i];
        st.Rbez = QStringLiteral("S%1").arg(i);
        st.Stref = qint16(i == 1 ? 0 : 1);
        st.sec[0].Pte = QStringLiteral("A");
        st.Nts = 2;
        for (int j = 1; j <= 2; ++j) {
            Section& x = st.sec[j];
            x.Tsbez = QStringLiteral("T%1").arg(j);
            x.Pte = j == 1 && i == 1 ? QStringLiteral("B") : QStringLiteral("C");
            x.Mpin = i == 2 ? flow / 4 : j == 1 ? flow : flow * 3 / 4;
            x.Par = 1;
            x.Lang = 10;
            x.Ks = 0.1f;
            x.RK = qint16(air && j == 2 ? 1 : 0);
            x.Dia = air ? 0.16f : 0.0273f;
            x.A1 = 0.2f;
            x.A2 = 0.1f;
        }
        st.sec[2].Sto = qint16(i == 2 ? 3 : 0);
    }
    calc::recalcNetwork(*s);
    return *s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Folder dir;
    static const bool installed = (dir.installProgramFiles(), true);
    (void)installed;
    static Session& water = network(dir, false);
    static Session& air = network(dir, true);
    static const DuctReference ducts = loadDuctReference(water);
    static const SizingSettings defaults = sizingDefaults(ducts);
    static const QList<calc::PipeSeries> series = calc::pipeSeriesList(water.tables);

    // The settings touch no project: one session for every input, its error log emptied
    // after each refusal (a new session costs more than the rest of an input).
    static bool refused = false;
    static Session& s = []() -> Session& {
        auto* own = new Session();
        own->programDir = dir.path();
        own->notify = [](const QString&, const QString&) { refused = true; };
        return *own;
    }();
    dir.write(kSizingSettingsFile, data, size);
    refused = false;
    const SizingSettings read = loadSizingSettings(s, defaults);
    if (refused) {
        QFile::remove(dir.file(QStringLiteral("Fehlerp.txt")));
        return 0; // the defaults hold
    }
    if (!saveSizingSettings(s, read)) fuzz::Folder::fail("the settings did not save");
    const QByteArray first = fuzz::Folder::readBytes(dir.file(kSizingSettingsFile));
    const SizingSettings again = loadSizingSettings(s, defaults);
    if (refused) fuzz::Folder::fail("the saved settings do not read");
    if (!saveSizingSettings(s, again)) fuzz::Folder::fail("the read-back settings did not save");
    if (fuzz::Folder::readBytes(dir.file(kSizingSettingsFile)) != first)
        fuzz::Folder::fail("the settings saved after reading back differ");

    for (Session* net : {&water, &air}) {
        const bool gas = calc::isGas(net->project, net->plausibility);
        const int k = calc::settingsSeries(series, read, gas);
        if (k < 0) continue; // named no series: refused before sizing
        const calc::SizingOptions o = calc::sizingOptions(*net, read, ducts, series, k);
        const QList<calc::SizingRow> rows = calc::proposeSizes(net->project, o);
        (void)calc::sizingText(rows, o);
        for (const calc::SizingRow& r : rows) (void)calc::sizeText(r);
    }
    return 0;
}

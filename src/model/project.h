#pragma once
// The one project held in memory, with its records named as the engineers'
// vocabulary names them. Index notation: strang[i].sec[j] is slot j of strang i;
// sec[0] is the strang's own slot, strang[0].sec[0] the project slot.

#include <QString>
#include <array>
#include <cstddef>

inline constexpr int kStrangs = 120;   // strangs 1..120
inline constexpr int kSections = 50;   // sections 1..50 of a strang
inline constexpr int kZetaRows = 3;    // single-resistance rows 0..2
inline constexpr int kValveSlots = 6;  // valve slots 1..6 (0 is the editor's scratch slot)
inline constexpr int kPresetRows = 20; // presetting rows 0..19
inline constexpr int kObjTexts = 36;   // header texts 0..35
inline constexpr int kFluidRows = 121; // fluid table rows 0..120
inline constexpr int kRoughRows = 21;  // roughness table rows 0..20
inline constexpr int kRohrLines = 181; // pipe-dimension list lines 0..180
inline constexpr int kZetaLines = 121; // zeta-value list lines 0..120
inline constexpr int kArpv = 12;       // default architect and author lines

struct ZetaItem {
    QString Zetxt;
    float Zeta = 0;
    qint16 Anz = 0;
};

struct Section {
    QString Tsbez; // section name
    QString Tsbem; // remark
    QString Pte;   // point at the end of the section; slot 0: start point of the strang
    QString Flow;  // "Laminar", "Kritisch" or "Turbulent"
    QString Ve;    // presetting label of the section's valve
    bool Ok = false;
    float Mpin = 0, Vpin = 0, Mp = 0, Vp = 0;
    qint16 Par = 0;
    qint16 RK = 0; // 0 round, 1 rectangular, 2 general form
    float Lang = 0, Ks = 0, Dia = 0, A1 = 0, A2 = 0, Aka = 0, Uka = 0;
    float Dh = 0, Aa = 0, Vv = 0, Pd = 0, Re = 0, Lamda = 0, Rr = 0;
    float Dpl = 0;
    std::array<ZetaItem, kZetaRows> zeta{};
    float Zetot = 0, Dpz = 0;
    qint16 Sto = 0; // valve mode 0..3
    float Kvin = 0, Kvb = 0, Zetav = 0;
    qint16 VEnr = 0;
    float Dpk = 0, Dpin = 0, Dp = 0, Vol = 0;
    qint16 Mix = 0; // point-balance flag; never stored, never cleared with the project
};

struct Strang {
    QString Rbez;
    qint16 Stref = 0, Nts = 0, RefVon = 0, RefBis = 0;
    float DpRef = 0;
    std::array<Section, kSections + 1> sec{};

    bool inUse() const { return !Rbez.isEmpty() || !sec[1].Tsbez.isEmpty(); }
};

struct PresetRow {
    float VeKv = 0;
    QString VeTxt;
};

struct ValveSlot {
    QString Vfab; // empty: slot not opened
    float Vrho0 = 0, Vdp0 = 0, Vkvs = 0;
    qint16 Vtyp = 0; // 0 table in kv [m3/h], 1 table in m' [kg/h]
    std::array<PresetRow, kPresetRows> preset{};
};

// The valve editor's buffer: the valve file is written from it and read into it.
struct ValveBuffer {
    QString Fab;
    float Kvs = 0, KvRho0 = 0, KvDp0 = 0;
    qint16 StgrV = 0;
    std::array<float, kPresetRows> Mkv{};
    std::array<QString, kPresetRows> Ein{};
};

// The buffer and a slot hold the same valve under the editor's and the file's names.
ValveBuffer bufferOf(const ValveSlot& v);
ValveSlot slotOf(const ValveBuffer& b);

struct Project {
    std::array<QString, kObjTexts> Obj{};
    qint16 Fluidnr = 0;
    float Rhof = 0, Etaf = 0;
    qint16 Kvnr = 0;
    float Rho0 = 0, Dp0 = 0;
    qint16 Ksnr = 0;
    float KsVor = 0;
    qint16 Tim = 0; // 0 second, 1 hour
    QString TimTxt;
    std::array<qint16, kValveSlots + 1> VAnz{};     // 1..6 used
    std::array<ValveSlot, kValveSlots + 1> valve{}; // 1..6 used, 0 scratch
    std::array<Strang, kStrangs + 1> strang{};      // 1..120; strang 0 holds the project slot

    Section& slot(int j, int i) { return strang[i].sec[j]; }
    const Section& slot(int j, int i) const { return strang[i].sec[j]; }

    // Some 2 MB that every start of the program clears. Where the system offers large
    // memory pages, a project lies in them: one page fault instead of some five hundred,
    // each of which costs microseconds on a virtual machine.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
};

struct FluidRow {
    QString FluidName;
    float FluidRho = 0, FluidEta = 0;
};

struct RoughRow {
    QString RauName;
    float RauK = 0;
};

struct RefTables {
    std::array<FluidRow, kFluidRows> fluid{};
    std::array<RoughRow, kRoughRows> rough{};
    std::array<QString, kRohrLines> RohrHlp{};
    std::array<QString, kZetaLines> ZetaHlp{};
};

struct Settings {
    std::array<QString, 2> Fona{};
    std::array<bool, 2> Fobo{};
    std::array<float, 2> Fosi{};
    std::array<qint16, 2> Rand{};
    float Pglen = 0;
    QString PathKalvex;
    QString PathFbh;
    std::array<QString, kArpv> Arpv{};
};

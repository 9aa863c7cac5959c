#include "session.h"

void ClearProject(Session& s) {
    Project& p = s.project;
    for (int n = 1; n <= kValveSlots; ++n) p.valve[n] = ValveSlot{};
    s.valveBuffer = ValveBuffer{};
    for (auto& t : p.Obj) t.clear();
    p.TimTxt.clear();
    p.Fluidnr = 0;
    p.Rhof = p.Etaf = 0;
    p.Kvnr = 0;
    p.Rho0 = p.Dp0 = 0;
    p.Ksnr = 0;
    p.KsVor = 0;
    p.Tim = 0;
    Section& total = p.slot(0, 0);
    total.Ok = false;
    total.Vol = 0;
    total.Lang = 0;
    p.VAnz.fill(0);
    for (int i = 1; i <= kStrangs; ++i) {
        Strang& st = p.strang[i];
        st.Rbez.clear();
        st.Stref = st.Nts = st.RefVon = st.RefBis = 0;
        st.DpRef = 0;
        for (Section& sec : st.sec) {
            const qint16 mix = sec.Mix; // the point-balance flag outlives a clear
            sec = Section{};
            sec.Mix = mix;
        }
    }
    s.copyMark = {}; // its numbers would name sections of the next project
    s.SavePath.clear();
    s.Obco.clear();
    s.lblDatei.clear();
    s.Changed = false;
}

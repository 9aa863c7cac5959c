#include "records.h"
#include "session.h"

void ClearProject(Session& s) {
    Project& p = s.project;
    for (int n = 1; n <= kValveSlots; ++n) p.valve[n] = ValveSlot{};
    s.valveBuffer = ValveBuffer{};
    for (auto& t : p.Obj) t.clear();
    records::clearFields(records::kBasics, p);
    records::clearFields(records::kResults, p);
    p.VAnz.fill(0);
    for (int i = 1; i <= kStrangs; ++i) {
        Strang& st = p.strang[i];
        records::clearFields(records::kStrang, st);
        st.Nts = 0;
        // What the file holds; the point-balance flags outlive a clear.
        for (Section& sec : st.sec) clearSection(sec);
    }
    s.copyMark = {}; // its numbers would name sections of the next project
    s.SavePath.clear();
    s.fileStamp = {};
    s.Obco.clear();
    s.lblDatei.clear();
    s.Changed = false;
    s.history.reset();
}

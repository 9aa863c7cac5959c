#pragma once
// The usual ranges a plausibility check compares a section with, by the kind of fluid.
// Read from "Plausibilitaet.txt" in the program folder (src/files/plausibilityfile.h); these
// are the values without that file.

#include <QString>
#include <vector>

struct FluidRange {
    QString name;
    float rhoFrom = 0; // the row holds for a density from this value on [kg/m3]
    float vMin = 0;    // usual velocity [m/s]
    float vMax = 0;
    float sizeMax = 0;   // a diameter or side above it was typed in millimetres [m]
    float laminarDh = 0; // laminar flow from this hydraulic diameter on is unlikely [m]
    QString source;
};

struct PlausibilityRanges {
    // Rows by falling density: the first whose rhoFrom the fluid reaches holds.
    std::vector<FluidRange> rows = {
        {QStringLiteral("Flüssigkeit in Rohren"), 100, 0.05f, 3.0f, 1.5f, 0.05f,
         QStringLiteral("Richtwerte der Heizungs- und Sanitärplanung: Wasser 0,1 bis 2 m/s, "
                        "kleine Anschlüsse darunter")},
        {QStringLiteral("Gas in Kanälen"), 0, 0.5f, 20.0f, 4.0f, 0.05f,
         QStringLiteral("Richtwerte der Lüftungsplanung: Niederdruckkanäle 2 bis 8 m/s, "
                        "Hochdruckkanäle bis 20 m/s, Anschlüsse ab 0,5 m/s")},
    };

    // The row for a fluid of density rho; null when no row holds.
    const FluidRange* forDensity(float rho) const {
        for (const FluidRange& r : rows)
            if (rho >= r.rhoFrom) return &r;
        return nullptr;
    }
};

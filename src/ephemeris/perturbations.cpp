#include "ephemeris/perturbations.h"

namespace vimora {

void perturbJupiter(OrbitalElements&, double, double) {}
void perturbSaturn(OrbitalElements&, double, double) {}
double perturbUranus(OrbitalElements&, double, double) { return 0; }
double perturbNeptune(OrbitalElements&, double, double) { return 0; }
double uranusLongitudeCorrection(double) { return 0; }
double neptuneLongitudeCorrection(double) { return 0; }

}  // namespace vimora

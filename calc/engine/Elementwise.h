#pragma once

#include "calc/engine/Kernels.h"
#include "calc/engine/Program.h"

namespace calc {

// One elementwise operation on scalars.
double ApplyScalar(Op op, double a, double b, double c);

// The same over out[lo, hi) with column or constant arguments.
void ApplyColumns(Op op, const Src* args, int argc, double* out, int lo, int hi);

}  // namespace calc

#include "host/QZMath.h"

namespace QZMath {

const double Precision = 1e-10;

}  // namespace QZMath

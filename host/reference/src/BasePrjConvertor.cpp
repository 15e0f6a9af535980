/*
 * Defines the base class's destructor out of line, with default behaviour.
 */
#include "host/BasePrjConvertor.h"

BasePrjConvertor::~BasePrjConvertor() = default;

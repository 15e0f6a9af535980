/*
 * Keeps one program-wide callback, which setCatalogueCallHook replaces and notifyCatalogueCall
 * runs with the call's name, unless the hook is empty.
 */
#include "hostref/CatalogueCallHook.h"

#include <utility>

namespace hostref {
namespace {

CatalogueCallHook& installedHook() {
  static CatalogueCallHook hook;
  return hook;
}

}  // namespace

void setCatalogueCallHook(CatalogueCallHook hook) { installedHook() = std::move(hook); }

void notifyCatalogueCall(const char* call) {
  if (const CatalogueCallHook& hook = installedHook()) hook(call);
}

}  // namespace hostref

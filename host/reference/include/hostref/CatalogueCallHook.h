// A hook the reference host calls at the start of every catalogue call, so that tests can
// make any of them fail (throw) and check what a converter does then.
#pragma once

#include <functional>

namespace hostref {

// Receives the name of the catalogue call about to run; may throw.
using CatalogueCallHook = std::function<void(const char* call)>;

// Installs hook for every later catalogue call; an empty hook removes it.
void setCatalogueCallHook(CatalogueCallHook hook);

// Runs the installed hook, if any, for call.
void notifyCatalogueCall(const char* call);

}  // namespace hostref

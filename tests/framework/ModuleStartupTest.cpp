// Loading the converter module constructs its application object and runs InitInstance
// once; unloading it runs ExitInstance.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "appframework/CWinApp.h"

namespace {

TEST(ModuleStartup, DlopenConstructsTheAppAndRunsInitInstanceOnce) {
  void* module = dlopen(MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  using StateQuery = AFX_MODULE_STATE* (*)();
  auto query = reinterpret_cast<StateQuery>(dlsym(module, "AfxGetThisModuleState"));
  ASSERT_NE(query, nullptr) << dlerror();
  const AFX_MODULE_STATE* state = query();
  EXPECT_NE(state->m_pCurrentWinApp, nullptr);
  EXPECT_EQ(static_cast<void*>(state->m_pCurrentWinApp), dlsym(module, "theApp"));
  EXPECT_EQ(state->m_nInitInstanceCalls, 1);
  EXPECT_TRUE(state->m_bInitInstanceResult);
  EXPECT_EQ(state->m_nExitInstanceCalls, 0);

  // Loading it again hands back the same module, started once.
  void* again = dlopen(MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_EQ(again, module);
  EXPECT_EQ(state->m_nInitInstanceCalls, 1);
  dlclose(again);
  EXPECT_EQ(dlclose(module), 0);
}

}  // namespace

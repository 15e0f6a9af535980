// The module's application object. Loading the module constructs the one instance,
// theApp, and the framework then calls its InitInstance once.
#pragma once

#include "appframework/AppFramework.h"

class CQuilmarApp : public CWinApp {
 public:
  CQuilmarApp();

  // Runs the base set-up and always reports success.
  BOOL InitInstance() override;

  DECLARE_MESSAGE_MAP()
};

extern CQuilmarApp theApp;

// Message maps: the table by which an application class names the commands it handles.
// This framework routes no messages; the table only records the class's base.
#pragma once

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();  // the base class's map, or null
};

// clang-format off
// Declares the message map of a class.
#define DECLARE_MESSAGE_MAP() \
 protected:                   \
  static const AFX_MSGMAP* GetThisMessageMap();

// Defines the message map of theClass, derived from baseClass; entries would stand
// between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)      \
  const AFX_MSGMAP* theClass::GetThisMessageMap() { \
    static const AFX_MSGMAP messageMap = {&baseClass::GetThisMessageMap

#define END_MESSAGE_MAP() \
  };                      \
  return &messageMap;     \
  }
// clang-format on

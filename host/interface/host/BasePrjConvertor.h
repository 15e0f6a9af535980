// Base class of the host's projection-file converters. The host creates a converter of
// a plug-in's derived class and asks it what it can do before it hands it a file.
#pragma once

class BasePrjConvertor {
 public:
  BasePrjConvertor() noexcept = default;
  BasePrjConvertor(const BasePrjConvertor&) = default;
  BasePrjConvertor& operator=(const BasePrjConvertor&) = default;
  virtual ~BasePrjConvertor();

  // True when the converter reads the foreign format into the host's objects.
  virtual bool ConvertToTAVRIX() = 0;
  // True when the converter writes the host's objects out in the foreign format.
  virtual bool ConvertFromTAVRIX() = 0;
};

// ESRI strings the tests share: WGS 1984 as a GEOGCS, and UTM zone 32N on it.
#pragma once

#include <string>

namespace testsupport {

inline const std::string kWgs84Geogcs =
    "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
    "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

inline const std::string kWgs84Utm32 =
    "PROJCS[\"WGS_1984_UTM_Zone_32N\"," + kWgs84Geogcs +
    ",PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],"
    "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",9.0],"
    "PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],"
    "UNIT[\"Meter\",1.0]]";

}  // namespace testsupport

// ESRI strings the tests share: WGS 1984 as a GEOGCS, UTM zone 32N on it, and a system that
// ties with another.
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

// EPSG:2605 as ESRI writes it; EPSG:2505 has the same definition under another name.
inline const std::string kPulkovo3DegreeGk87E =
    "PROJCS[\"Pulkovo_1942_3_Degree_GK_CM_87E\",GEOGCS[\"GCS_Pulkovo_1942\","
    "DATUM[\"D_Pulkovo_1942\",SPHEROID[\"Krasovsky_1940\",6378245.0,298.3]],"
    "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
    "PROJECTION[\"Gauss_Kruger\"],PARAMETER[\"False_Easting\",500000.0],"
    "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",87.0],"
    "PARAMETER[\"Scale_Factor\",1.0],PARAMETER[\"Latitude_Of_Origin\",0.0],"
    "UNIT[\"Meter\",1.0]]";

}  // namespace testsupport

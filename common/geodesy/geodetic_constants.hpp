// Stored geodetic constants of the Hungarian systems.
//
// Every value is held exactly as the decimal written here: the derived
// quantities (eccentricities, Gauss-sphere parameters, Krüger series) were
// computed once, long ago, and several differ in their last digits from a
// fresh computation from the ellipsoid's axes.  Coefficient files fitted by
// koefax only agree with the steps of meridax if both use these very values,
// so none of them may be recomputed or "corrected".
#pragma once

namespace mx::inline geodesy {

// Bessel 1841: BES and, through its Gauss sphere, SZT, HER, HKR, HDR, KST.
// The ellipsoid of F. W. Bessel (Astronomische Nachrichten 19, 1842); the
// sphere and origin values are the stored ones of the Hungarian
// stereographic and cylindrical systems, kept as they always were.
namespace bessel1841 {
inline constexpr double e = 0.081696831215;           // first eccentricity
inline constexpr double lambda0 = 0.3324706782;       // Gauss sphere central meridian, rad (19°02'57.0" E)
inline constexpr double k = 1.003016135133;           // Gauss sphere constant
inline constexpr double n = 1.000751489594;           // Gauss sphere exponent
inline constexpr double R1 = 6378512.966;             // Gauss sphere radius, m
inline constexpr double cosPhi0 = 0.676372135;        // SZT origin, spherical latitude
inline constexpr double sinPhi0 = 0.73656006883;
// The ellipsoid's defining axis and flattening, as EPSG gives them (7004):
// only named in the CRS definitions of the systems, no step uses them.
inline constexpr double a = 6377397.155;              // semi-major axis, m
inline constexpr double inverseFlattening = 299.1528128;
}  // namespace bessel1841

// The plane systems on the Bessel Gauss sphere beside SZT; stored values,
// kept as they always were.  The SZT frame is
// turned by ε against the stereographic frame the cylinder zones hang off;
// each zone's cylinder frame is tilted by α about that frame's Y axis.  The
// SZT-to-zone direction keeps its own stored sine, the negated sin α.
namespace sztFamily {
inline constexpr double frameCos = 0.9999999995141;          // cos ε, zone to SZT
inline constexpr double frameSin = 3.122200098482e-05;       // sin ε, zone to SZT
inline constexpr double frameRotation = 3.122200106336e-05;  // ε (6.44"), rad, SZT to zone
inline constexpr double axisTolerance = 1e-08;               // m, SZT polar angle on the Y axis
inline constexpr double kstOffset = 500000.0;                // m, KST false origin on both axes
inline constexpr double herCos = 0.9997703231697;            // HER, α about -1°13'41"
inline constexpr double herSin = -0.02143130676767;
inline constexpr double herSinInverse = 0.02143130676767;
inline constexpr double hkrCos = 0.9999824754304;            // HKR, α about 0°20'21"
inline constexpr double hkrSin = 0.005920205627056;
inline constexpr double hkrSinInverse = -0.005920205627056;
inline constexpr double hdrCos = 0.9994466518349;            // HDR, α about 1°54'22"
inline constexpr double hdrSin = 0.03326244336559;
inline constexpr double hdrSinInverse = -0.03326244336559;
}  // namespace sztFamily

// IUGG-67: IUG and, through its Gauss sphere, EOV; also the WGS plane values.
// The ellipsoid of the Geodetic Reference System 1967 (IAG, Bulletin
// Géodésique, Special Publication, 1971); the sphere, origin, scale and
// false origin are the defining constants of EOV as stored since its
// introduction in 1975.
namespace iugg67 {
inline constexpr double e = 0.0818205679;             // first eccentricity
inline constexpr double lambda0 = 0.33246029531;      // Gauss sphere central meridian, rad (about 19°02'55" E)
inline constexpr double k = 1.0031100083;             // Gauss sphere constant
inline constexpr double n = 1.0007197049;             // Gauss sphere exponent
inline constexpr double R2 = 6379743.001;             // Gauss sphere radius, m
inline constexpr double k0 = 0.99993;                 // EOV scale on the central line
inline constexpr double cosPhi0 = 0.68072086898;      // EOV origin, spherical latitude
inline constexpr double sinPhi0 = 0.73254289884;
inline constexpr double Y0 = 650000.0;                // EOV false easting, m
inline constexpr double X0 = 200000.0;                // EOV false northing, m
}  // namespace iugg67

// Krasovsky: KRA and Gauss-Krüger (GAK).  Three-term Krüger series in the
// third flattening (L. Krüger, Konforme Abbildung des Erdellipsoids in der
// Ebene, Potsdam 1912); a fourth term (about 15 micrometres) is not
// carried.  The ellipsoid of F. N. Krasovsky (1940); the series values are
// the stored ones.
namespace krasovsky {
inline constexpr double e = 0.0818133340227513;       // first eccentricity
inline constexpr double A = 6367558.4969;             // rectifying radius, m (scale 1 on the central meridian)
inline constexpr double beta1 = 0.000837611753639492; // forward series, 2ξ' terms
inline constexpr double beta2 = 7.60634614370146e-07; // forward series, 4ξ' terms
inline constexpr double beta3 = 1.19712282457446e-09; // forward series, 6ξ' terms
inline constexpr double delta1 = 0.000837612100541606;// inverse series, 2ξ terms
inline constexpr double delta2 = 5.90416857190175e-08;// inverse series, 4ξ terms
inline constexpr double delta3 = 1.67276834018082e-10;// inverse series, 6ξ terms
}  // namespace krasovsky

// WGS-84: WGS and geocentric XYZ (NIMA TR8350.2, 3rd edition, 2000); the
// semi-minor axis is the rounded value the programs always used, and the
// squared eccentricities are derived from these a and b.
namespace wgs84 {
inline constexpr double a = 6378137.0;                // semi-major axis, m
inline constexpr double b = 6356752.314;              // semi-minor axis, m
inline constexpr double e2 = 0.006694380066764699;    // (a² - b²) / a² for these a, b
inline constexpr double ep2 = 0.006739496819936103;   // (a² - b²) / b² for these a, b
}  // namespace wgs84

// Angle constants and tolerances; the 14-digit values are the stored ones.  π/180 and 180/π are formed where they
// are used, from pi and degreesInPi; the geocentric steps use the stored
// degreesPerRadian instead.  The polar angle of the polynomial steps uses
// the 14-digit values, exactly as the coefficient files were fitted.
namespace angles {
inline constexpr double pi = 3.141592653589793;
inline constexpr double degreesInPi = 180.0;
inline constexpr double degreesPerRadian = 57.2957795130822; // geocentric steps only
inline constexpr double halfPi = 1.5707963267948;            // polar angle: polynomial steps and fit
inline constexpr double threeHalvesPi = 4.7123889803845;     // polar angle: polynomial steps and fit
inline constexpr double pi14 = 3.1415926535897;              // polar angle: polynomial steps only
inline constexpr double twoPi14 = 6.2831853071794;           // polar angle: polynomial steps only
inline constexpr double latitudeTolerance = 1e-12;           // rad, end test of every latitude iteration
inline constexpr int maxLatitudePasses = 30;                 // guard; five passes suffice in the country
inline constexpr double axisTolerance = 0.0001;              // m, polar angle on an axis
}  // namespace angles

}  // namespace mx::geodesy

#include "route_table.hpp"

namespace mx {

// Rows in the order (a, b) = (2, 1), (3, 1), (3, 2), (4, 1), ... (12, 11).
const std::array<Route, routeTableRows> routeTable{{
    {22},                              //  1  HER -> SZT
    {24},                              //  2  HKR -> SZT
    {24, 23},                          //  3  HKR -> HER
    {26},                              //  4  HDR -> SZT
    {26, 23},                          //  5  HDR -> HER
    {26, 25},                          //  6  HDR -> HKR
    {20},                              //  7  EOV -> SZT
    {20, 23},                          //  8  EOV -> HER
    {20, 25},                          //  9  EOV -> HKR
    {20, 27},                          // 10  EOV -> HDR
    {36},                              // 11  KST -> SZT
    {36, 23},                          // 12  KST -> HER
    {36, 25},                          // 13  KST -> HKR
    {36, 27},                          // 14  KST -> HDR
    {36, 21},                          // 15  KST -> EOV
    {30, 28},                          // 16  BES -> SZT
    {30, 28, 23},                      // 17  BES -> HER
    {30, 28, 25},                      // 18  BES -> HKR
    {30, 28, 27},                      // 19  BES -> HDR
    {30, 28, 21},                      // 20  BES -> EOV
    {30, 28, 37},                      // 21  BES -> KST
    {32, 34, 20},                      // 22  IUG -> SZT
    {32, 34, 20, 23},                  // 23  IUG -> HER
    {32, 34, 20, 25},                  // 24  IUG -> HKR
    {32, 34, 20, 27},                  // 25  IUG -> HDR
    {32, 34},                          // 26  IUG -> EOV
    {32, 34, 20, 37},                  // 27  IUG -> KST
    {32, 34, 20, 29, 31},              // 28  IUG -> BES
    {41, 46, 38, 20},                  // 29  GAK -> SZT
    {41, 46, 38, 20, 23},              // 30  GAK -> HER
    {41, 46, 38, 20, 25},              // 31  GAK -> HKR
    {41, 46, 38, 20, 27},              // 32  GAK -> HDR
    {41, 46, 38},                      // 33  GAK -> EOV
    {41, 46, 38, 20, 37},              // 34  GAK -> KST
    {41, 46, 38, 20, 29, 31},          // 35  GAK -> BES
    {41, 46, 38, 35, 33},              // 36  GAK -> IUG
    {46, 38, 20},                      // 37  KRA -> SZT
    {46, 38, 20, 23},                  // 38  KRA -> HER
    {46, 38, 20, 25},                  // 39  KRA -> HKR
    {46, 38, 20, 27},                  // 40  KRA -> HDR
    {46, 38},                          // 41  KRA -> EOV
    {46, 38, 20, 37},                  // 42  KRA -> KST
    {46, 38, 20, 29, 31},              // 43  KRA -> BES
    {46, 38, 35, 33},                  // 44  KRA -> IUG
    {40},                              // 45  KRA -> GAK
    {32, 34, 42, 20},                  // 46  WGS -> SZT
    {32, 34, 42, 20, 23},              // 47  WGS -> HER
    {32, 34, 42, 20, 25},              // 48  WGS -> HKR
    {32, 34, 42, 20, 27},              // 49  WGS -> HDR
    {32, 34, 42},                      // 50  WGS -> EOV
    {32, 34, 42, 20, 37},              // 51  WGS -> KST
    {32, 34, 42, 20, 29, 31},          // 52  WGS -> BES
    {32, 34, 42, 35, 33},              // 53  WGS -> IUG
    {32, 34, 42, 39, 47, 40},          // 54  WGS -> GAK
    {32, 34, 42, 39, 47},              // 55  WGS -> KRA
    {44, 32, 34, 42, 20},              // 56  XYZ -> SZT
    {44, 32, 34, 42, 20, 23},          // 57  XYZ -> HER
    {44, 32, 34, 42, 20, 25},          // 58  XYZ -> HKR
    {44, 32, 34, 42, 20, 27},          // 59  XYZ -> HDR
    {44, 32, 34, 42},                  // 60  XYZ -> EOV
    {44, 32, 34, 42, 20, 37},          // 61  XYZ -> KST
    {44, 32, 34, 42, 20, 29, 31},      // 62  XYZ -> BES
    {44, 32, 34, 42, 35, 33},          // 63  XYZ -> IUG
    {44, 32, 34, 42, 39, 47, 40},      // 64  XYZ -> GAK
    {44, 32, 34, 42, 39, 47},          // 65  XYZ -> KRA
    {44},                              // 66  XYZ -> WGS
}};

// Looks up the row of the pair and hands it out as it is when from is the higher code, otherwise
// mirrored. The two codes must differ and lie in 1..12: with equal codes the formula lands on the
// row of another pair, and for 12 and 12 it gives 66, one past the end of the table.
Route buildRoute(SystemCode from, SystemCode to) {
  const bool reversed = from < to;
  const SystemCode a = reversed ? to : from;
  const SystemCode b = reversed ? from : to;
  // The rows of all systems below a fill (a - 1)(a - 2) / 2 places, and b - 1 counts on within the
  // block of a. For KST-HKR, a = 6 and b = 3 give 10 + 2 = 12, the row numbered 13 in the table.
  // The halving is exact because one of two neighbouring integers is even.
  const Route& row = routeTable[static_cast<std::size_t>((a - 1) * (a - 2) / 2 + b - 1)];
  if (!reversed) return row;
  // Counts the steps in use. The bound on the row size is needed because the longest rows, such as
  // XYZ-GAK, fill all seven places and have no closing zero to stop at.
  std::size_t length = 0;
  while (length < row.size() && row[length] != endOfRoute) ++length;
  // Starts out all zeros, so the places after the copied steps already read as endOfRoute.
  Route route{};
  // Undoes the last step first. SZT to BES uses the row BES-SZT, {30, 28}: the length is 2, and
  // the result is 29, then 31, that is sztToBesselSphere followed by besselSphereToEllipsoid. Only
  // the counted steps are inverted, since inverseStep would turn a filler 0 into 1, which is no
  // step code.
  for (std::size_t j = 0; j < length; ++j) route[j] = inverseStep(row[length - 1 - j]);
  return route;
}

}  // namespace mx

/*
 * Copies one layer in batches: copyInto makes the output layer, then reads features and holds each
 * with its place in the shared vertex batch, and convertBatch runs the gathered vertices through
 * the converter at once. Each held feature then finds its own stretch of the results by `first`
 * and `counts`, and is either refused with a reason or written. Source coordinates are judged
 * before the conversion, the converter's faults after it. readings_ and the batch's faults share
 * the vertex index, and held_ and batch_ are filled and cleared together, so that these indexes
 * stay true.
 */
#include "layer_copy.hpp"

#include <cmath>
#include <cstdio>
#include <map>

#include <cpl_error.h>
#include <cpl_string.h>

namespace mx::layers {

namespace {

using meridax::Kind;
using meridax::PointFault;

// Features read before their vertices go through the converter at once,
// and the vertices a batch may gather before it is run.
constexpr std::size_t kBatchFeatures = 4096;
// Tested after a whole feature has been gathered, so a batch can exceed it: a feature of 200000
// vertices is not split.
constexpr std::size_t kBatchVertices = std::size_t{1} << 16;
// Features written in one transaction, where the format has them (as
// ogr2ogr groups them).
constexpr std::size_t kFeaturesPerTransaction = 100000;

constexpr std::string_view kOtherWay = " are swapped (the point lies in the country the other way round)";

std::string gdalMessage() { return CPLGetLastErrorMsg(); }

// The options of a driver as GDAL takes them.
CPLStringList optionList(const std::vector<std::string>& options) {
  CPLStringList list;
  for (const std::string& option : options) list.AddString(option.c_str());
  return list;
}

// GDAL lists the layer options in XML, with names as name='FID'; both quotes are in the search so
// that a longer name that begins alike does not match.
bool offers(const OutputDriver& driver, const char* option) {
  const char* list = driver.driver().GetMetadataItem(GDAL_DS_LAYER_CREATIONOPTIONLIST);
  return list != nullptr && std::string_view(list).find(std::string("name='") + option + "'") != std::string_view::npos;
}

std::string fitAreaNote(const meridax::OutsideFitArea& outside) {
  char distance[64];
  std::snprintf(distance, sizeof distance, "%.1f", outside.distance);
  return std::string("lies ") + distance + " m outside the fit area of " + outside.coefficientFile + " (converted)";
}

}  // namespace

bool LayerCopy::makeLayer(GDALDataset& target, const OutputDriver& driver) {
  OGRFeatureDefn* definition = source_.GetLayerDefn();
  const int geometryFields = definition->GetGeomFieldCount();
  OGRwkbGeometryType type = geometryFields > 0 ? definition->GetGeomFieldDefn(0)->GetType() : wkbNone;
  // Geocentric points have Z.
  const bool geocentricTarget = meridax::describe(route_.to.system).kind == Kind::geocentric;
  // Settled before withHeights is read, so that a geocentric target gets a CRS with heights even
  // from a flat source.
  if (geocentricTarget && type != wkbNone) type = OGR_GT_SetZ(type);
  const bool withHeights = type != wkbNone && OGR_GT_HasZ(type);
  crs_ = layerCrs(route_.to, withHeights);
  if (!crs_) {
    report_.fault("the CRS of " + describe(route_.to) + " cannot be made", gdalMessage());
    return false;
  }
  std::vector<std::string> options = driver.layerOptions(source_.GetFIDColumn());
  // The source's ids are kept only where the driver takes an FID column and the source names one;
  // write() then sets them.
  keepsFid_ = offers(driver, "FID") && *source_.GetFIDColumn() != '\0';
  if (geometryFields > 0 && offers(driver, "GEOMETRY_NAME") && *source_.GetGeometryColumn() != '\0') {
    options.push_back(std::string("GEOMETRY_NAME=") + source_.GetGeometryColumn());
  }
  const CPLStringList list = optionList(options);
  layer_ = target.CreateLayer(source_.GetName(), geometryFields > 0 ? crs_.get() : nullptr, type, const_cast<char**>(list.List()));
  if (layer_ == nullptr) {
    report_.fault("layer " + std::string(source_.GetName()) + " cannot be made in the output", gdalMessage());
    return false;
  }
  for (int i = 1; i < geometryFields; ++i) {
    OGRGeomFieldDefn field(definition->GetGeomFieldDefn(i));
    field.SetSpatialRef(crs_.get());
    if (geocentricTarget) field.SetType(OGR_GT_SetZ(field.GetType()));
    if (layer_->CreateGeomField(&field) != OGRERR_NONE) {
      report_.fault("geometry field " + std::string(field.GetNameRef()) + " cannot be made", gdalMessage());
      return false;
    }
  }
  // For each source field its index in the new layer, -1 for one not kept, as SetFrom reads it.
  // With three fields of which the second is not kept, a layer that starts without fields gives 0,
  // -1, 1.
  fieldMap_.assign(static_cast<std::size_t>(definition->GetFieldCount()), -1);
  for (int i = 0; i < definition->GetFieldCount(); ++i) {
    OGRFieldDefn* field = definition->GetFieldDefn(i);
    // A driver can report success and still add nothing, so the count is compared before and
    // after; when a field was added, the earlier count is its index.
    const int before = layer_->GetLayerDefn()->GetFieldCount();
    // A format with fields of its own (DXF) keeps none of the source's:
    // the geometries are converted all the same.
    if (layer_->CreateField(field, TRUE) != OGRERR_NONE || layer_->GetLayerDefn()->GetFieldCount() == before) {
      report_.told(std::string(driver.name()) + " keeps no field " + field->GetNameRef() + " of layer " +
                   source_.GetName());
      continue;
    }
    fieldMap_[static_cast<std::size_t>(i)] = before;
  }
  return true;
}

void LayerCopy::hold(OGRFeatureUniquePtr feature) {
  Held held;
  // Must be taken before the gathering below, which adds this feature's vertices to the batch.
  held.first = batch_.size();
  const bool geocentricTarget = meridax::describe(route_.to.system).kind == Kind::geocentric;
  for (int i = 0; i < feature->GetGeomFieldCount(); ++i) {
    OGRGeometry* geometry = feature->GetGeomFieldRef(i);
    std::size_t count = 0;
    if (geometry != nullptr) {
      // A height of 0 goes into Z where a geometry has none.
      if (geocentricTarget) geometry->set3D(TRUE);
      held.withHeights = held.withHeights || geometry->Is3D();
      count = batch_.gather(*geometry);
    }
    // A missing geometry counts 0, so that there is an entry for each geometry field, which
    // write() needs to step from field to field.
    held.counts.push_back(count);
  }
  held.feature = std::move(feature);
  held_.push_back(std::move(held));
}

// Goes through the feature's vertices in order and stops at the first that bars it; for one vertex
// the reading in the source system comes before the converter's fault. `vertex` has a meaning only
// with a reason, and 0 then stands for the feature as a whole. With first 10, k = 12 is vertex 3.
std::string LayerCopy::refusal(const Held& held, std::size_t& vertex) const {
  const meridax::SystemDescription& from = meridax::describe(route_.from.system);
  std::size_t total = 0;
  for (const std::size_t count : held.counts) total += count;
  if (from.kind == Kind::geocentric && total > 0 && !held.withHeights) {
    vertex = 0;
    return "geocentric points need Z, and its geometry has none";
  }
  const auto faults = batch_.faults();
  for (std::size_t k = held.first; k < held.first + total; ++k) {
    vertex = k - held.first + 1;
    switch (readings_[k]) {
      case Reading::inside: break;
      case Reading::notFinite: return "a coordinate is not a finite number";
      case Reading::outside: return "the point lies outside Hungary in " + std::string(from.shortName);
      case Reading::swapped:
        switch (from.kind) {
          case Kind::plane: return std::string(from.shortName) + " Y and X" + std::string(kOtherWay);
          case Kind::ellipsoidal: return std::string(from.shortName) + " latitude and longitude" + std::string(kOtherWay);
          case Kind::geocentric: return "geocentric X and Y" + std::string(kOtherWay);
        }
    }
    const PointFault fault = faults[k];
    // A geometry without heights needs no geoid height.
    if (fault == PointFault::noGeoidHeight && !held.withHeights) continue;
    if (fault != PointFault::none) return std::string(meridax::describe(fault));
  }
  return {};
}

bool LayerCopy::convertBatch() {
  readings_.resize(batch_.size());
  const auto points = batch_.points();
  for (std::size_t k = 0; k < points.size(); ++k) {
    const meridax::Point& p = points[k];
    if (!std::isfinite(p.y) || !std::isfinite(p.x) || !std::isfinite(p.h)) {
      readings_[k] = Reading::notFinite;
      continue;
    }
    switch (meridax::checkPlausibility(route_.from.system, p)) {
      case meridax::Plausibility::plausible: readings_[k] = Reading::inside; break;
      case meridax::Plausibility::outside: readings_[k] = Reading::outside; break;
      case meridax::Plausibility::swappedAxes: readings_[k] = Reading::swapped; break;
    }
  }
  // Asked before convert(), while the points are still source coordinates.
  const std::vector<meridax::OutsideFitArea> outside =
      route_.area ? route_.area->outside(points) : std::vector<meridax::OutsideFitArea>{};
  batch_.convert(route_.converter);
  std::size_t nextOutside = 0;
  bool going = true;
  for (Held& held : held_) {
    std::size_t total = 0;
    for (const std::size_t count : held.counts) total += count;
    // The fit area, once for each coefficient file: the farthest vertex.
    std::map<std::string, meridax::OutsideFitArea> farthest;
    // One pass over both lists, which relies on `outside` being in rising order of index. It runs
    // for refused features too, so that the next feature starts at its own entries: with features
    // of 5 and 4 vertices, index 3 goes to the first and 7 to the second.
    for (; nextOutside < outside.size() && outside[nextOutside].index < held.first + total; ++nextOutside) {
      const meridax::OutsideFitArea& o = outside[nextOutside];
      auto [at, fresh] = farthest.try_emplace(o.coefficientFile, o);
      if (!fresh && o.distance > at->second.distance) at->second = o;
    }
    std::size_t vertex = 0;
    const std::string reason = refusal(held, vertex);
    const std::int64_t id = held.feature->GetFID();
    if (!reason.empty()) {
      if (vertex > 0) report_.refused(source_.GetName(), id, vertex, reason);
      else report_.refused(source_.GetName(), id, reason);
      // Features written earlier stay in the layer; the false returned through copyInto keeps
      // LayerRun::run from committing the output.
      if (strict_) {
        going = false;
        break;
      }
      continue;
    }
    for (const auto& [file, o] : farthest) report_.noted(source_.GetName(), id, fitAreaNote(o));
    if (!write(held)) {
      going = false;
      break;
    }
  }
  held_.clear();
  batch_.clear();
  return going;
}

bool LayerCopy::write(Held& held) {
  OGRFeature& source = *held.feature;
  std::size_t first = held.first;
  for (int i = 0; i < source.GetGeomFieldCount(); ++i) {
    // The converted vertices go into the held feature's own geometries first, because SetFrom
    // below copies those geometries.
    if (OGRGeometry* geometry = source.GetGeomFieldRef(i)) batch_.place(*geometry, first, crs_.get());
    first += held.counts[static_cast<std::size_t>(i)];
  }
  OGRFeature converted(layer_->GetLayerDefn());
  // Being forgiving, SetFrom goes on where a value does not fit the new field's type. It leaves
  // the id unset, so the driver numbers the feature unless the next line sets it.
  converted.SetFrom(&source, fieldMap_.data(), TRUE);
  if (keepsFid_) converted.SetFID(source.GetFID());
  if (layer_->CreateFeature(&converted) != OGRERR_NONE) {
    report_.fault("feature " + std::to_string(source.GetFID()) + " of layer " + source_.GetName() +
                      " cannot be written",
                  gdalMessage());
    return false;
  }
  return true;
}

bool LayerCopy::copyInto(GDALDataset& target, const OutputDriver& driver) {
  if (!makeLayer(target, driver)) return false;
  const bool transactions = target.TestCapability(ODsCTransactions);
  std::size_t inTransaction = 0;
  if (transactions) target.StartTransaction();
  source_.ResetReading();
  bool going = true;
  while (going) {
    OGRFeatureUniquePtr feature(source_.GetNextFeature());
    if (!feature) break;
    hold(std::move(feature));
    if (held_.size() >= kBatchFeatures || batch_.size() >= kBatchVertices) {
      // Counted before convertBatch empties held_, refused features included. Full batches of 4096
      // pass 100000 at the 25th, so a transaction then closes after 102400.
      inTransaction += held_.size();
      going = convertBatch();
    }
    if (transactions && inTransaction >= kFeaturesPerTransaction) {
      going = going && target.CommitTransaction() == OGRERR_NONE;
      target.StartTransaction();
      inTransaction = 0;
    }
  }
  if (going && !held_.empty()) going = convertBatch();
  if (transactions) {
    // Attempted even after a stop, to end the open transaction; a failure is told here only when
    // the copy was still going.
    if (target.CommitTransaction() != OGRERR_NONE && going) {
      report_.fault("layer " + std::string(source_.GetName()) + " cannot be written", gdalMessage());
      going = false;
    }
  }
  return going;
}

}  // namespace mx::layers

/*
 * Carries out a layer run from the opened source to the finished output. runLayers sets up GDAL
 * for the whole run, and LayerRun::run makes its checks first: the driver, the target, the layers
 * and the system of each. Only then is a staged output begun and each layer copied into it by
 * LayerCopy, with a converter shared by layers of the same system and zone. The output is
 * committed after its data source has closed without a failure, so an early return leaves it
 * uncommitted. Faults go to the report, and the status tells a usage error from a failed run.
 */
#include "layer_run.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "layer_command.hpp"
#include "layer_copy.hpp"
#include "meridax/fit_area.hpp"
#include "output_driver.hpp"
#include "program_place.hpp"
#include "run_report.hpp"
#include "staged_output.hpp"
#include "system_crs.hpp"

namespace mx::layers {

namespace fs = std::filesystem;

namespace {

// GDAL with its drivers, its own messages held back: the run words its
// faults, with GDAL's last message where it helps.
class GdalSession {
 public:
  GdalSession() {
    // The registry's codes as they are, though EPSG has since put others
    // in place of some (28403 and 28404 by 3333 and 3334).
    CPLSetConfigOption("OSR_USE_NON_DEPRECATED", "NO");
    GDALAllRegister();
    // The quiet handler prints nothing, but GDAL still keeps its last message for
    // CPLGetLastErrorMsg.
    CPLPushErrorHandler(CPLQuietErrorHandler);
  }
  // Every data source closed by now: GDAL's drivers and PROJ's contexts go.
  ~GdalSession() {
    CPLPopErrorHandler();
    GDALDestroyDriverManager();
    OSRCleanup();
  }
  GdalSession(const GdalSession&) = delete;
  GdalSession& operator=(const GdalSession&) = delete;
};

struct DatasetClose {
  void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetClose>;

// Whether OUT is one of the files of the source.
bool isSourceFile(GDALDataset& source, const fs::path& target) {
  std::error_code error;
  if (!fs::exists(target, error)) return false;
  char** files = source.GetFileList();
  bool same = false;
  // Links to the same file are seen as equal. A name that cannot be compared counts as different,
  // since the overload with an error code returns false.
  for (char** f = files; f != nullptr && *f != nullptr && !same; ++f) same = fs::equivalent(*f, target, error);
  CSLDestroy(files);
  return same;
}

// A layer's source system and the conversion of its vertices.
struct Conversion {
  std::unique_ptr<meridax::Converter> converter;
  std::unique_ptr<meridax::FitAreaCheck> area;
};

class LayerRun {
 public:
  LayerRun(const LayerOptions& options, RunReport& report) : options_(options), report_(report) {}

  int run() {
    Dataset source(static_cast<GDALDataset*>(
        GDALOpenEx(options_.source.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr)));
    if (!source) return failed("cannot open " + options_.source + " as vector data");
    std::string fault;
    const auto driver = OutputDriver::choose(options_.driver, options_.target, fault);
    if (!driver) return usage(fault);
    if (!driver->holds(options_.to)) {
      return usage(std::string(driver->name()) + " holds WGS-84 longitude and latitude only: --to WGS");
    }
    // Stands before the test of --overwrite, so that the option cannot replace the source with its
    // own conversion.
    if (isSourceFile(*source, options_.target)) return usage(options_.target + " is the source itself");
    std::error_code error;
    if (fs::exists(options_.target, error) && !options_.overwrite) {
      return failed(options_.target + " exists (--overwrite replaces it)");
    }
    std::vector<OGRLayer*> layers;
    if (!chooseLayers(*source, layers)) return layersRefused;
    std::vector<LayerSystem> systems;
    // The systems are settled before anything is made, so an unusable last layer is found without
    // converting those before it.
    for (OGRLayer* layer : layers) {
      const auto system = sourceSystem(*layer);
      if (!system) return status_;
      systems.push_back(*system);
    }
    auto staged = StagedOutput::begin(options_.target, fault);
    if (!staged) return failed(fault);
    // GDAL's form for a data source without raster: no size, no bands, no pixel type. Declared
    // after `staged`, it closes before `staged` goes on an early return.
    Dataset target(driver->driver().Create(staged->path().c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!target) return failed("cannot make " + options_.target, CPLGetLastErrorMsg());
    for (std::size_t i = 0; i < layers.size(); ++i) {
      Conversion* conversion = conversionFrom(systems[i]);
      if (conversion == nullptr) return layersRefused;
      // The route borrows the converter and area from conversions_, and the copy borrows the
      // route, so both must outlive the copy.
      const LayerRoute route{systems[i], target_(), *conversion->converter, conversion->area.get()};
      LayerCopy copy(*layers[i], route, report_, options_.strict);
      if (!copy.copyInto(*target, *driver)) return layersRefused;
    }
    // The last of the data reaches the files as the data source closes.
    CPLErrorReset();
    // The reset closes the data source without handing back a status, so the error state cleared
    // just before is what shows a failed last write.
    target.reset();
    if (CPLGetLastErrorType() == CE_Failure) return failed("cannot finish " + options_.target, CPLGetLastErrorMsg());
    if (!staged->commit(fault)) return failed(fault);
    return report_.anyRefused() ? layersRefused : layersConverted;
  }

 private:
  LayerSystem target_() const { return {options_.to, options_.centralMeridian}; }

  int failed(const std::string& text, const std::string& gdal = {}) {
    report_.fault(text, gdal);
    return layersRefused;
  }

  int usage(const std::string& text) {
    report_.fault(text);
    return layersUsage;
  }

  bool chooseLayers(GDALDataset& source, std::vector<OGRLayer*>& layers) {
    if (options_.layerNames.empty()) {
      for (OGRLayer* layer : source.GetLayers()) layers.push_back(layer);
      if (layers.empty()) report_.fault(options_.source + " has no layers");
      return !layers.empty();
    }
    for (const std::string& name : options_.layerNames) {
      OGRLayer* layer = source.GetLayerByName(name.c_str());
      if (layer == nullptr) {
        report_.fault(options_.source + " has no layer " + name);
        return false;
      }
      layers.push_back(layer);
    }
    return true;
  }

  // The system of a source layer: its CRS's, which --from must not
  // contradict (unless --override-crs), or --from's for a layer without one.
  std::optional<LayerSystem> sourceSystem(OGRLayer& layer) {
    const std::string name = layer.GetName();
    const OGRSpatialReference* crs = layer.GetSpatialRef();
    const std::optional<LayerSystem> given =
        options_.from ? std::optional<LayerSystem>(LayerSystem{*options_.from, fromMeridian()}) : std::nullopt;
    const std::optional<LayerSystem> ofCrs = crs != nullptr ? systemOfCrs(*crs) : std::nullopt;
    // Past this line a layer without a CRS has no --from either, and the next test ends it; the
    // later use of crs->GetName() relies on that.
    if (given && (options_.overrideCrs || crs == nullptr)) return given;
    if (!given && !ofCrs) {
      status_ = usage("layer " + name + (crs == nullptr ? " has no CRS" : " has a CRS of none of the systems") +
                      ": --from names its system");
      return std::nullopt;
    }
    if (!given) return noSame(*ofCrs, name);
    // A meridian of 0 in `given` accepts every zone: --from GAK agrees with a layer in zone 15 or
    // 21, while --meridian 15 with it refuses zone 21.
    if (!ofCrs || !(ofCrs->system == given->system &&
                    (given->centralMeridian == 0 || ofCrs->centralMeridian == given->centralMeridian))) {
      const std::string what = ofCrs ? "is that of " + describe(*ofCrs) : std::string("is none of the systems");
      status_ = failed("layer " + name + "'s CRS (" + std::string(crs->GetName() ? crs->GetName() : "unnamed") + ") " +
                       what + ", not " + describe(*given) + " (--override-crs takes --from)");
      return std::nullopt;
    }
    return noSame(*ofCrs, name);
  }

  // Compares the system only, so a GAK layer of zone 15 is refused for a GAK target of zone 21
  // too.
  std::optional<LayerSystem> noSame(const LayerSystem& system, const std::string& layer) {
    if (system.system != options_.to) return system;
    status_ = usage("layer " + layer + " is in " + describe(system) + " already, the system of --to");
    return std::nullopt;
  }

  std::int32_t fromMeridian() const { return options_.from == meridax::System::GAK ? options_.centralMeridian : 0; }

  Conversion* conversionFrom(const LayerSystem& from) {
    // The target is the same for the whole run, so the source system and meridian are enough to
    // tell conversions apart.
    const auto key = std::make_pair(from.system, from.centralMeridian);
    if (auto found = conversions_.find(key); found != conversions_.end()) return &found->second;
    meridax::ConversionOptions conversion;
    // A GAK source brings its own meridian; for another source the option's value is the target's
    // zone. The two do not compete, as a run from GAK to GAK is refused earlier.
    conversion.centralMeridian = from.system == meridax::System::GAK ? from.centralMeridian : options_.centralMeridian;
    conversion.coefficientDirectory = options_.coefficientDirectory;
    // The program's own data beside its bin folder, as the filter's.
    if (!mx::buildTreeDataDirectory(mx::DataFile::coefficients)) {
      if (std::string data = mx::programDataDirectory(mx::DataFile::coefficients); !data.empty()) {
        conversion.dataDirectory = data;
      }
    }
    meridax::ConverterOrFault made = meridax::Converter::create(from.system, options_.to, conversion);
    if (!made.converter) {
      report_.fault(made.fault->message);
      return nullptr;
    }
    Conversion c{std::move(made.converter), meridax::FitAreaCheck::load(from.system, options_.to, conversion)};
    if (c.area) {
      for (const std::string& path : c.area->unreadable()) {
        report_.told("the fit area file " + path + " does not read; its points are not checked");
      }
    }
    // Map entries stay where they are as others are added, so pointers given out earlier still
    // hold.
    return &conversions_.emplace(key, std::move(c)).first->second;
  }

  const LayerOptions& options_;
  RunReport& report_;
  // Set by sourceSystem and noSame before they return nothing; run() hands it on.
  int status_ = layersRefused;
  std::map<std::pair<meridax::System, std::int32_t>, Conversion> conversions_;
};

}  // namespace

int runLayers(const LayerOptions& options) {
  // Declared first and so destroyed last, after the converters in LayerRun; the data sources are
  // closed already when run() returns.
  GdalSession gdal;
  RunReport report(options.source);
  LayerRun run(options, report);
  return run.run();
}

}  // namespace mx::layers

// The data-file loader on images of each of the four lengths: format 1, format 2, current, and
// any other length. Properties: a file with bytes always loads; old formats end upgraded to the
// current length; a loaded set saves and reloads to itself; factors the codec cannot store
// refuse the save and leave the disk alone.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "FakeWorkspaceHost.h"
#include "core/CalFactorCheck.h"
#include "core/DataFile.h"
#include "core/DataRecords.h"
#include "core/Defaults.h"
#include "core/PathFs.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every list entry with its flag, the extra-line pairs and the tax fields.
std::vector<std::string> Snapshot(const VarnelData& d)
{
    std::vector<std::string> s;
    for (int id = 0; id < kListCount; ++id)
        for (const auto& e : d.list(ListId(id)).entries())
            s.push_back(e.text + (e.selected ? "|1" : "|0"));
    for (int p = 0; p <= 100; ++p)
        s.push_back(std::to_string(d.ExtraLineStart[p]) + "/" + std::to_string(d.ExtraLineCount[p]));
    s.push_back(d.tax1() + "|" + d.tax2() + "|" + std::to_string(d.taxOnTax()));
    return s;
}

// The factory set in each layout: format 1 (products with one extra-line digit, nine extra
// lines), format 2 (no tax record) and current.
const std::string& BaseImage(const Services& services, int shape)
{
    static const std::vector<std::string> images = [&services] {
        FakeWorkspaceHost host;
        LoadDefaults(services, host, host.data, DefaultsSection::All);
        const std::string current = *BuildDataFileImage(services, host.data).bytes;
        std::string format1 = current.substr(0, vrn::kRecordLength);
        for (int p = 1; p <= 99; ++p)
            format1 += vrn::MakeTicketTextRecord('9', p, host.data.lstProductLabels.mid(p - 1, 5, 25), false);
        format1 += current.substr(100 * vrn::kRecordLength, 222 * vrn::kRecordLength);
        for (int n = 1; n <= 9; ++n)
            format1 += vrn::MakeExtraLineRecord(n, "");
        return std::vector<std::string>{format1, current.substr(0, vrn::kFormat2Length), current};
    }();
    return images[static_cast<std::size_t>(shape)];
}

void RemoveFilesOf(const std::string& folder)
{
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("fuzz", 0) == 0 || name.rfind("saved", 0) == 0)
            fs::remove(e.path(), ec);
    }
}

} // namespace

int FuzzDataFile(const std::uint8_t* data, std::size_t size)
{
    FakePlatform& fakes = FuzzEnvironment();
    FuzzInput in(data, size);

    // The shape, then (for the three known lengths) bytes laid over the factory image from an
    // offset; for any other length the rest is the file itself.
    const int shape = in.Byte() % 4;
    std::string image;
    if (shape == 3) {
        image = in.Rest();
    } else {
        image = BaseImage(fakes.services, shape);
        const std::size_t at = in.Word() % image.size();
        const std::string patch = in.Rest();
        for (std::size_t i = 0; i < patch.size(); ++i)
            image[(at + i) % image.size()] = patch[i];
    }

    const std::string folder = FuzzFolder();
    RemoveFilesOf(folder);
    const Path path(folder + "fuzz.vrn");
    Write(path.Bytes(), image);

    FakeWorkspaceHost first;
    const LoadResult loaded = LoadSettings(fakes.services, first, first.data, path);
    FUZZ_CHECK(loaded.loaded == !image.empty());
    if (!loaded)
        return 0;
    const std::string upgraded = Read(path.Bytes());
    const bool old = image.size() == std::size_t(vrn::kFormat1Length) || image.size() == std::size_t(vrn::kFormat2Length);
    FUZZ_CHECK(old ? upgraded.size() == std::size_t(vrn::kFileLength) : upgraded == image);
    const bool unknown = !old && image.size() != std::size_t(vrn::kFileLength);
    FUZZ_CHECK(loaded.damaged == unknown);

    // Factors the codec cannot store: named on loading, refused on saving, nothing written.
    const Path saved(folder + "saved.vrn");
    const auto unstorable = UnstorableCalibrationValues(first.data, false);
    FUZZ_CHECK(fakes.prompts.calls.size() == std::size_t(unknown) + std::size_t(!unstorable.empty()));
    if (!unstorable.empty()) {
        FUZZ_CHECK(!SaveSettings(fakes.services, first.data, saved));
        FUZZ_CHECK(!fs::exists(saved.Fs()));
        for (const auto& f : unstorable) {
            if (f.kind == UnstorableCalFactor::Kind::DwellFactor)
                first.data.lstDwellFactors.setText(f.product - 1, EntryPrefix(f.product) + "000.0");
            else
                first.data.lstCalibrationFactors.setText(f.product - 1, EntryPrefix(f.product) + "01.0000");
        }
    }

    // The set saves and reloads to itself (so saving it again writes the same bytes: a save
    // depends on nothing but the set).
    FUZZ_CHECK(SaveSettings(fakes.services, first.data, saved));
    FUZZ_CHECK(Read(saved.Bytes()).size() == std::size_t(vrn::kFileLength));
    FakeWorkspaceHost second;
    FUZZ_CHECK(LoadSettings(fakes.services, second, second.data, saved));
    FUZZ_CHECK(Snapshot(second.data) == Snapshot(first.data));
    return 0;
}

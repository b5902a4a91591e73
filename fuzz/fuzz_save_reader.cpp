// Feeds arbitrary bytes to the save reader. Any stream must either be refused with a
// StorageError or read into a record that writes back to the same record.
#include <cstdint>
#include <cstdlib>

#include "core/playerData.h"
#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace nrbf = platform::nrbf;
    try {
        const nrbf::ClassObject record = nrbf::read({data, size});
        // Compared as bytes: a NaN member is a faithful copy even though it is not equal to itself.
        const std::vector<std::uint8_t> written = nrbf::write(record);
        if (nrbf::write(nrbf::read(written)) != written) std::abort();
        try {
            const std::vector<std::uint8_t> save =
                quimby::encodePlayerData(quimby::fromSaveRecord(record));
            if (quimby::encodePlayerData(quimby::decodePlayerData(save)) != save) std::abort();
        } catch (const platform::StorageError&) {
        }
    } catch (const platform::StorageError&) {
    }
    return 0;
}

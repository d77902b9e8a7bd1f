/*
 * Ties the page's clock to its backend and the file store to its storage, each declared before its
 * user.
 */
#include "backends/page/page_platform.h"

#include <utility>

#include "backends/page/page.h"

namespace platform::web {

PagePlatform::PagePlatform(std::string storageFolder)
    : clock_(backend_, platform::localSecondsSinceMidnight()),
      storage_(std::move(storageFolder)),
      fileStore_(storage_, [] { mecano_page_show("scores-not-kept"); }) {}

}  // namespace platform::web

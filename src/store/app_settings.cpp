#include "app_settings.h"

#include "build_settings.h"

namespace yy {

AppSettings::AppSettings() : recipient(build::kMailSuffix) {
    SourceSettings& home = source(SourceId::sbg);
    home.popup_stay = "10";
    home.keywords = kHomeKeywordsText;
    for (SourceId id : kAllSources) {
        if (!is_forum_board(id) && id != SourceId::sbg) {
            source(id).keywords = kSiteKeywordsText;
        }
    }
}

}  // namespace yy

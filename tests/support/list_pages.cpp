#include "list_pages.h"

#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "monitor/catalog.h"

namespace yy::test {

namespace {

constexpr std::array<const char*, kSourceCount> kFixtureBases = {
    "https://www.zuanke8.com", "https://www.zuanke8.com",  "https://www.zuanke8.com",
    "https://www.zuanke8.com", "https://www.zuanke8.com",  "https://www.zuanke8.com",
    "http://www.iqshw.com",    "https://www.huodong5.com", "https://www.x6d.com",
    "https://www.kxdao.net",   "https://www.jishuqq.com",  "http://www.qqyewu.com",
    "http://www.quanmama.com", "http://sbg.test:8080",
};

}  // namespace

std::string list_page_path(SourceId id) {
    return std::string(YY_FIXTURES_DIR) + "/list_" + std::string(source_letter(id)) + ".html";
}

std::string read_file_bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string read_list_page(SourceId id) {
    return read_file_bytes(list_page_path(id));
}

Source fixture_source(SourceId id) {
    Source source = catalog_source(id);
    source.base_address = kFixtureBases[index_of(id)];
    return source;
}

std::string unclosed_thread_list(int count) {
    std::string page = R"(title="显示置顶">显示置顶</a>)";
    for (int i = 0; i < count; ++i) {
        page += "<a href=\"t\" title=\"t\" target=\"_blank\">\n=\"_blank\">t</a>\n<em><span>";
    }
    return page + R"(">全部主题</a></li>)";
}

std::string h_list_page(const std::vector<std::string>& titles) {
    std::string page = "<div class=\"zuixinhd\">最近更新的100个活动</div>\n<ul>\n";
    for (const auto& t : titles) {
        page += "<li><a href=\"https://h.test/" + t + ".html\">" + t +
                "</a>\n<span class=\"time\">05-12</span></li>\n";
    }
    return page + "</ul>\n<aside class=\"w\"><h3 class=\"widget-title\"><span>热门活动</span></h3>";
}

CustomSource link_list_source(CustomKind kind, std::string url) {
    CustomSource source;
    source.name = "列表";
    source.url = std::move(url);
    source.recipe.kind = kind;
    source.recipe.pattern = R"re(<a href="([^"]*)">([^<]*)</a>)re";
    source.recipe.title_group = 2;
    source.recipe.link_group = 1;
    source.recipe.time_group = 0;
    source.recipe.item_xpath = "//li";
    source.recipe.title_xpath = "a";
    source.recipe.link_xpath = "a/@href";
    return source;
}

}  // namespace yy::test

#pragma once
#include <curl/curl.h>

#include <string>
#include <utility>
#include <vector>

namespace yy::test {

// One answer of the web page as a test reads it.
struct WebAnswer {
    long status = 0;
    std::string headers;  // as sent, one per line
    std::string body;
};

// A plain HTTP client of the web page (libcurl), with the session cookie it was last given.
class PageClient {
  public:
    explicit PageClient(int port) : base_("http://127.0.0.1:" + std::to_string(port)) {}

    WebAnswer send(const std::string& method, const std::string& path, const std::string& body = "",
                   std::vector<std::string> headers = {}) {
        CURL* curl = curl_easy_init();
        WebAnswer answer;
        const std::string url = base_ + path;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (method == "HEAD") {
            curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        }
        if (!body.empty() || method == "POST" || method == "PUT") {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        }
        if (!cookie_.empty()) {
            headers.push_back("Cookie: " + cookie_);
        }
        curl_slist* list = nullptr;
        for (const std::string& header : headers) {
            list = curl_slist_append(list, header.c_str());
        }
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &PageClient::take);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &PageClient::take);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer.headers);
        curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
        curl_slist_free_all(list);
        curl_easy_cleanup(curl);
        keep_cookie(answer.headers);
        return answer;
    }

    void forget_cookie() { cookie_.clear(); }
    const std::string& cookie() const { return cookie_; }
    const std::string& base() const { return base_; }

  private:
    static std::size_t take(char* data, std::size_t size, std::size_t count, void* into) {
        static_cast<std::string*>(into)->append(data, size * count);
        return size * count;
    }

    void keep_cookie(const std::string& headers) {
        const std::string key = "Set-Cookie: ";
        const std::size_t at = headers.find(key);
        if (at != std::string::npos) {
            const std::size_t start = at + key.size();
            cookie_ = headers.substr(start, headers.find(';', start) - start);
            if (cookie_.ends_with('=')) {
                cookie_.clear();
            }
        }
    }

    std::string base_;
    std::string cookie_;
};

inline std::string escaped(const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

}  // namespace yy::test

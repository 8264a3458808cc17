// The transfer engine's network on libcurl: HTTP and HTTPS requests with
// certificate checks, and FTP uploads that keep one login for all the files
// of a run (FTPS when the host asks for it with "ftps://" or the engine
// requires it, TLS tried on a plain FTP host and plain FTP kept where the
// server has nothing else; TLS 1.2 at most, and a certificate the organiser
// trusted for a host checked by its public key). Each file goes up under a
// temporary name and replaces the page, with the page's mode, only once the
// server says it holds every byte; in place, with the same check, where the
// server will not have a temporary, a rename or a second copy.
#pragma once

#include <memory>
#include <string>

#include "remote/InternetPort.h"

namespace zb {

class CurlInternet : public InternetPort {
public:
    CurlInternet();
    ~CurlInternet() override;
    CurlInternet(const CurlInternet&) = delete;
    CurlInternet& operator=(const CurlInternet&) = delete;

    void Open(const InternetSettings& settings) override;
    void Close() override;
    std::optional<NetFailure> HttpRequest(const ServerAddress& server, std::string_view verb, std::string_view path,
                                          std::string_view body, HttpReply& reply, const TransferTick& tick) override;
    void FtpAccount(const ServerAddress& host, std::string_view user, std::string_view password,
                    FtpEncryption encryption, std::string_view trustedKey) override;
    bool FtpEncrypted() const override;
    std::optional<NetFailure> FtpSetDir(std::string_view folder) override;
    std::optional<NetFailure> FtpPut(std::string_view folder, std::string_view name, std::string_view data,
                                     std::size_t pieceSize, const TransferTick& tick) override;

private:
    struct Handles;
    std::unique_ptr<Handles> h_;
};

}  // namespace zb

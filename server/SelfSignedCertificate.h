#pragma once

#include <memory>
#include <string>

using X509 = struct x509_st;
using EVP_PKEY = struct evp_pkey_st;

namespace loopback {

// A key pair and a certificate signed with it, made at start for 127.0.0.1 and localhost. The key stays in
// memory; only the certificate is handed out, for clients to trust.
class SelfSignedCertificate {
public:
    static SelfSignedCertificate create();

    X509* certificate() const { return certificate_.get(); }
    EVP_PKEY* privateKey() const { return key_.get(); }
    std::string pem() const;

private:
    struct Free {
        void operator()(X509* certificate) const;
        void operator()(EVP_PKEY* key) const;
    };

    std::unique_ptr<X509, Free> certificate_;
    std::unique_ptr<EVP_PKEY, Free> key_;
};

}  // namespace loopback

/*
 * Makes a P-256 key and an X.509 certificate signed with that same key, and gives the certificate
 * out as PEM text. The certificate is filled in first and signed last, because the signature
 * covers its fields and extensions. A step checked by require ends in platform::fatal when it
 * fails. The object owns both OpenSSL handles, so the pointers it gives out last only as long as
 * it does.
 */
#include "server/SelfSignedCertificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdint>

#include "platform/core/Fatal.h"

namespace loopback {
namespace {

constexpr long validity = 365L * 24 * 3600;

void require(bool ok, const char* step) {
    if (!ok) platform::fatal(std::string("Could not make the server certificate: ") + step);
}

// The certificate stands as both issuer and subject. The "hash" key identifier is computed from
// the subject's public key, so that key must be set before. X509_add_ext adds a copy, which is why
// the extension is freed here.
void addExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    require(extension != nullptr, value);
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

}  // namespace

void SelfSignedCertificate::Free::operator()(X509* certificate) const { X509_free(certificate); }
void SelfSignedCertificate::Free::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }

SelfSignedCertificate SelfSignedCertificate::create() {
    SelfSignedCertificate made;
    made.key_.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    require(made.key_ != nullptr, "key");
    made.certificate_.reset(X509_new());
    X509* certificate = made.certificate_.get();
    require(certificate != nullptr, "certificate");

    std::uint64_t serial = 0;
    require(RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial) == 1, "serial");
    X509_set_version(certificate, X509_VERSION_3);
    // The shift clears the top bit, leaving 63 random bits that encode as a positive number in at
    // most eight bytes.
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(certificate), serial >> 1);
    // Starting an hour back lets a client whose clock runs slightly behind accept the certificate.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), validity);
    X509_set_pubkey(certificate, made.key_.get());
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Vedra loopback server"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    addExtension(certificate, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(certificate, NID_key_usage, "critical,digitalSignature,keyCertSign");
    addExtension(certificate, NID_ext_key_usage, "serverAuth");
    addExtension(certificate, NID_subject_key_identifier, "hash");
    addExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    require(X509_sign(certificate, made.key_.get(), EVP_sha256()) > 0, "signature");
    return made;
}

std::string SelfSignedCertificate::pem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    require(bio != nullptr && PEM_write_bio_X509(bio, certificate_.get()) == 1, "PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The data belongs to the BIO, so it is copied before the BIO is freed.
    std::string text(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return text;
}

}  // namespace loopback

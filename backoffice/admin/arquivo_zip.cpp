/*
 * Packs, checks and unpacks zip archives with libzip, turning its error codes into exceptions that
 * name the file. ArquivoZip collects additions and removals in an open archive, and only Fecha
 * writes them; destroyed without it, the object drops them. CompactaPasta uses it to store a
 * folder, and ExtraiZip writes an archive's entries to disk. VerificaZip reads the entries without
 * writing them anywhere.
 */
#include "backoffice/admin/arquivo_zip.h"

#include <platform/sys/error.h>
#include <platform/sys/paths.h>

#include <zip.h>

#include <filesystem>
#include <fstream>

namespace backoffice::admin {

namespace fs = std::filesystem;
using platform::sys::Exception;

namespace {
zip_t* Z(void* p) { return static_cast<zip_t*>(p); }

std::string Erro(zip_t* z) { return z ? zip_strerror(z) : "erro desconhecido"; }

// Returns an open archive or throws, never null. The error text is copied before zip_error_fini
// releases it.
zip_t* Abre(const std::string& caminho, int modo) {
    int erro = 0;
    zip_t* z = zip_open(caminho.c_str(), modo, &erro);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, erro);
        const std::string texto = zip_error_strerror(&e);
        zip_error_fini(&e);
        throw Exception("Não foi possível abrir o arquivo " + caminho + ": " + texto);
    }
    return z;
}

// Refuses empty names, a leading slash, any backslash and a parent step: a/../b is refused, while
// a..b passes because only a whole component counts. ExtraiZip also relies on the name not being
// empty when it looks at its last character.
bool Seguro(const std::string& nome) {
    if (nome.empty() || nome[0] == '/' || nome.find('\\') != std::string::npos) return false;
    for (const auto& parte : fs::path(nome))
        if (parte == "..") return false;
    return true;
}
}  // namespace

// ZIP_CREATE also opens an existing archive, whose entries then stay unless replaced or removed.
ArquivoZip::ArquivoZip(const std::string& caminho) : z_(Abre(caminho, ZIP_CREATE)), caminho_(caminho) {}

ArquivoZip::~ArquivoZip() {
    if (z_) zip_discard(Z(z_));
}

void ArquivoZip::Adiciona(const std::string& arquivo, const std::string& nome) {
    // libzip reads the file only when the archive is closed, so it has to stay in place until
    // Fecha.
    zip_source_t* fonte = zip_source_file(Z(z_), arquivo.c_str(), 0, -1);
    if (!fonte) throw Exception("Não foi possível ler " + arquivo + ": " + Erro(Z(z_)));
    const zip_int64_t i = zip_file_add(Z(z_), nome.c_str(), fonte, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (i < 0) {
        // The archive takes over fonte only when the add succeeds; on failure it has to be freed
        // here.
        zip_source_free(fonte);
        throw Exception("Não foi possível compactar " + arquivo + ": " + Erro(Z(z_)));
    }
    zip_set_file_compression(Z(z_), static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 0);
}

// Entries removed since opening still count but have no name, so they are skipped.
std::vector<std::string> ArquivoZip::Nomes() const {
    std::vector<std::string> v;
    const zip_int64_t n = zip_get_num_entries(Z(z_), 0);
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char* nome = zip_get_name(Z(z_), static_cast<zip_uint64_t>(i), 0)) v.emplace_back(nome);
    return v;
}

void ArquivoZip::Remove(const std::string& nome) {
    const zip_int64_t i = zip_name_locate(Z(z_), nome.c_str(), 0);
    if (i >= 0) zip_delete(Z(z_), static_cast<zip_uint64_t>(i));
}

void ArquivoZip::Fecha() {
    if (zip_close(Z(z_)) != 0) {
        const std::string erro = Erro(Z(z_));
        throw Exception("Não foi possível gravar " + caminho_ + ": " + erro);
    }
    // zip_close has freed the handle, and null keeps the destructor from discarding it again.
    // After a failure the handle stays valid and is left to the destructor.
    z_ = nullptr;
}

std::vector<std::string> VerificaZip(const std::string& caminho) {
    zip_t* z = Abre(caminho, ZIP_RDONLY | ZIP_CHECKCONS);
    std::vector<std::string> nomes;
    std::string falha;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    char buf[65536];
    // Stops at the first entry that cannot be read; the data itself is thrown away, as reading to
    // the end is the test.
    for (zip_int64_t i = 0; i < n && falha.empty(); ++i) {
        const char* nome = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!f) {
            falha = std::string(nome ? nome : "?") + ": " + Erro(z);
            break;
        }
        zip_int64_t lidos = 0;
        while ((lidos = zip_fread(f, buf, sizeof buf)) > 0) {
        }
        if (lidos < 0) falha = std::string(nome) + ": " + zip_file_strerror(f);
        zip_fclose(f);  // the checksum is compared when the entry was read to its end
        nomes.emplace_back(nome);
    }
    zip_discard(z);
    if (!falha.empty()) throw Exception("Arquivo " + caminho + " com erro em " + falha);
    return nomes;
}

std::vector<std::string> ExtraiZip(const std::string& caminho, const std::string& pasta) {
    zip_t* z = Abre(caminho, ZIP_RDONLY);
    std::vector<std::string> escritos;
    try {
        const zip_int64_t n = zip_get_num_entries(z, 0);
        char buf[65536];
        for (zip_int64_t i = 0; i < n; ++i) {
            const std::string nome = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
            if (!Seguro(nome)) throw Exception("Nome inválido no arquivo " + caminho + ": " + nome);
            const fs::path destino = fs::path(pasta) / nome;
            if (nome.back() == '/') {
                fs::create_directories(destino);
                continue;
            }
            // An archive need not list its folders; CompactaPasta, for one, adds only files.
            fs::create_directories(destino.parent_path());
            zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
            if (!f) throw Exception("Não foi possível ler " + nome + " de " + caminho + ": " + Erro(z));
            std::ofstream out(destino, std::ios::binary | std::ios::trunc);
            zip_int64_t lidos = 0;
            while ((lidos = zip_fread(f, buf, sizeof buf)) > 0) out.write(buf, lidos);
            zip_fclose(f);
            if (lidos < 0 || !out) throw Exception("Não foi possível extrair " + nome + " de " + caminho);
            escritos.push_back(destino.string());
        }
    } catch (...) {
        // Files already extracted stay on disk when a later entry fails.
        zip_discard(z);
        throw;
    }
    zip_discard(z);
    return escritos;
}

// generic_string stores names with forward slashes, such as sub/a.txt, as Seguro refuses
// backslashes. Empty folders leave no entry.
void CompactaPasta(const std::string& pasta, const std::string& destino) {
    ArquivoZip zip(destino);
    for (const auto& e : fs::recursive_directory_iterator(pasta))
        if (e.is_regular_file()) zip.Adiciona(e.path().string(), fs::relative(e.path(), pasta).generic_string());
    zip.Fecha();
}

}  // namespace backoffice::admin

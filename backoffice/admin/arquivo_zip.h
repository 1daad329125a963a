#pragma once
// Zip archives (Deflate) as the backup forms write and read them.
#include <string>
#include <vector>

namespace backoffice::admin {

class ArquivoZip {
public:
    // Opens the archive to extend it, or creates it when missing; throws
    // platform::sys::Exception naming the file when it cannot.
    explicit ArquivoZip(const std::string& caminho);
    ~ArquivoZip();  // an archive not closed is discarded
    ArquivoZip(const ArquivoZip&) = delete;
    ArquivoZip& operator=(const ArquivoZip&) = delete;

    // The file stored under `nome` (a relative path in the archive); an
    // entry of that name is replaced.
    void Adiciona(const std::string& arquivo, const std::string& nome);
    std::vector<std::string> Nomes() const;
    void Remove(const std::string& nome);
    // Writes the archive; throws when it cannot.
    void Fecha();

private:
    void* z_ = nullptr;
    std::string caminho_;
};

// Every entry read back with its checksum; throws naming the archive and
// the entry on a fault. Returns the entry names.
std::vector<std::string> VerificaZip(const std::string& caminho);
// Every entry written under `pasta`, overwriting; names that would leave
// the folder are refused. Returns the files written.
std::vector<std::string> ExtraiZip(const std::string& caminho, const std::string& pasta);
// Every file under `pasta` (subfolders too) stored with its path relative to it.
void CompactaPasta(const std::string& pasta, const std::string& destino);

}  // namespace backoffice::admin

/*
 * Gathers the folders below the company's XML folder and copies the XML files of the marked ones
 * to the station's folders, chosen by parts of the path. FormShow fills CheckListBox1 through
 * CarregarPastas, the user may clear marks, and Copiar walks the list, updating the counters that
 * Progresso can show. Existing targets are left as they are, so a second run adds only what is
 * new.
 */
#include "pos/gerenciador/copia_xml.h"
#include "pos/core/consulta.h"

#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <filesystem>

namespace pos::gerenciador {

namespace fs = std::filesystem;

namespace {

bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }
bool ContemSemCaixa(const std::string& texto, const std::string& parte) {
    return Contem(util::LowerCase(texto), util::LowerCase(parte));
}

// Sorted because directory_iterator gives no fixed order.
std::vector<std::string> Subpastas(const std::string& pasta) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta))
        if (e.is_directory()) r.push_back(e.path().string());
    std::sort(r.begin(), r.end());
    return r;
}

// Looks through all levels below `pasta`. The whole list is built before any copying, so files
// written during the run do not disturb the walk.
std::vector<std::string> ArquivosXml(const std::string& pasta) {
    std::vector<std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(pasta))
        if (e.is_regular_file() && util::LowerCase(e.path().extension().string()) == ".xml")
            r.push_back(e.path().string());
    std::sort(r.begin(), r.end());
    return r;
}

}  // namespace

// `pasta` itself is not added, only what lies below it, each folder ahead of its own subfolders. A
// skipped folder is not entered either.
void TCopiaXML::CarregarPastas(const std::string& pasta, int modo) {
    if (!sys::DirectoryExists(pasta)) return;
    for (const std::string& sub : Subpastas(pasta)) {
        const std::string nome = fs::path(sub).filename().string();
        if (modo == 1 && (nome == "XMLGeral" || nome == "XMLEnvio")) continue;
        CheckListBox1.push_back({sub, true});
        CarregarPastas(sub, modo);
    }
}

void TCopiaXML::FormShow(const std::string& pastaPrograma) {
    CheckListBox1.clear();
    CarregarPastas(sys::IncludeTrailingPathDelimiter(pastaPrograma) + "XML/" + CnpjNum, 1);
}

// An empty `alvo` means the station has no folder for this rule, and the file is passed over.
// Copiados counts real copies only.
bool TCopiaXML::CopiaSeNaoExiste(const std::string& origem, const std::string& alvo) {
    if (alvo.empty() || fs::exists(alvo)) return false;
    fs::copy_file(origem, alvo);
    ++Copiados;
    return true;
}

std::string TCopiaXML::Copiar() {
    Copiados = Posicao = Maximo = 0;
    // Counted with the loop's own tests so that Posicao ends at Maximo. A file in A/B with both A
    // and A/B marked counts twice here and is visited twice below, but copied once.
    for (const Pasta& p : CheckListBox1)
        if (p.marcada && sys::DirectoryExists(p.caminho)) Maximo += static_cast<int>(ArquivosXml(p.caminho).size());
    const auto em = [](const std::string& pasta, const std::string& nome) {
        return pasta.empty() ? std::string() : sys::IncludeTrailingPathDelimiter(pasta) + nome;
    };
    for (const Pasta& p : CheckListBox1) {
        if (!p.marcada || !sys::DirectoryExists(p.caminho)) continue;
        for (const std::string& arquivo : ArquivosXml(p.caminho)) {
            const std::string nome = fs::path(arquivo).filename().string();
            // Looks in the whole path, so a folder named after the CNPJ is enough. Without a CNPJ
            // only the EnvioRetorno rule can apply.
            const bool daEmpresa = !CnpjNum.empty() && Contem(arquivo, CnpjNum);
            if (daEmpresa && ContemSemCaixa(arquivo, "-nfe.xml")) {
                try {
                    CopiaSeNaoExiste(arquivo, em(Autorizadas, nome));
                } catch (const std::exception& e) {
                    if (Mensagem) Mensagem(e.what());
                }
            }
            // The station names this folder "EnvioRetorno"; older copies "Envio Retorno".
            if (ContemSemCaixa(arquivo, ".xml") &&
                (ContemSemCaixa(arquivo, "Envio Retorno") || ContemSemCaixa(arquivo, "EnvioRetorno")) &&
                !EnvioRetorno.empty()) {
                const std::string pasta = fs::path(arquivo).parent_path().string();
                // The last 8 characters of the folder's path name the subfolder:
                // EnvioRetorno/12345678 gives 12345678.
                const std::string sub = pasta.size() > 8 ? pasta.substr(pasta.size() - 8) : pasta;
                const std::string destino = sys::IncludeTrailingPathDelimiter(EnvioRetorno) + sub;
                // copy_file does not create folders, so this one has to exist first.
                fs::create_directories(destino);
                CopiaSeNaoExiste(arquivo, em(destino, nome));
            }
            if (daEmpresa && ContemSemCaixa(arquivo, "-NFeDFe.xml")) CopiaSeNaoExiste(arquivo, em(Eventos, nome));
            if (daEmpresa && ContemSemCaixa(arquivo, "-sit.xml")) CopiaSeNaoExiste(arquivo, em(Eventos, nome));
            if (daEmpresa && ContemSemCaixa(arquivo, "-procEventoNFe")) CopiaSeNaoExiste(arquivo, em(Eventos, nome));
            if (daEmpresa && ContemSemCaixa(arquivo, "-inu.xml")) CopiaSeNaoExiste(arquivo, em(Inutilizadas, nome));
            if (daEmpresa && ContemSemCaixa(arquivo, "-procInutNFe"))
                CopiaSeNaoExiste(arquivo, em(Inutilizadas, nome));
            ++Posicao;
            if (Progresso) Progresso();
        }
    }
    return "Cópia concluída! " + std::to_string(Copiados) + " arquivos XML copiados.";
}

}  // namespace pos::gerenciador

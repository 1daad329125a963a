/*
 * Generates the load in two stages. The layout function chosen by Modelo first fills the numbered
 * lists of a Listas in memory, then each list that has lines is written to the file NamesFor gives
 * for its position. GerarArquivos itself writes nothing until every record is built, so an
 * exception from a layout function comes before its first file. Progress is reported throughout,
 * and the finished paths are collected in ArquivosGerados.
 */
#include "backoffice/products/scales/carga_bal.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "backoffice/products/scales/layouts.h"
#include "platform/sys/encoding.h"

namespace backoffice::products::scales {

// Descricao and the fields for the 429 label are not touched here; in a new object they get their
// values from the member initialisers.
void TOrviCargaBalNutricional::Limpar() {
    Codigo = 0;
    Qtd = 0;
    PartInteira = 0;
    ValorEnergetico = 0;
    Carboidrato = Proteina = GorduraTotal = GorduraSaturada = GorduraTrans = Fibra = Sodio = Currency();
    UndPorcao = tpGramas;
    PartDecimal = tpPara0;
    MedCaseira = tpColherSopa;
}

std::string TOrviCargaBal::ModeloStr() const {
    switch (Modelo) {
        case modFilizola: return "Filizola";
        case modToledo: return "Toledo";
        case modUrano: return "Urano";
        case modUranoS: return "Urano (S)";
        case modToledoMGV5: return "Toledo MGV5";
        case modToledoMGV6: return "Toledo MGV6";
        case modToledoMGV7: return "Toledo MGV7";
        case modUranoURF32: return "Urano URF32";
        case modRamuza: return "Ramuza";
        case modToledoMGV5Ver1: return "";
        case modTriunfoRdc429: return "Triunfo MGV5 Ver2 RDC429";
    }
    return "";
}

namespace {

bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// The position of a name must match the number of the list the layout function fills. A shorter
// initialiser leaves the remaining pointers null, so modToledo writes list 0 and no other.
struct FileNames {
    const char* names[kListCount];
};

// File of each list per layout, in the order of writing; nullptr = not used.
FileNames NamesFor(TOrviCargaBalModelo m) {
    switch (m) {
        case modFilizola:
            return {{"CADTXT.TXT", "SETORTXT.TXT", "REC_ASS.TXT", "NUTRI.TXT"}};
        case modToledo:
            return {{"TXITENS.TXT"}};
        case modUrano:
        case modUranoS:
            return {{"PRODUTOS.TXT"}};
        case modUranoURF32:
            return {{"PRODUTOS.TXT", nullptr, "RECEITAS.TXT", "INFORMACOESNUTRICIONAIS.TXT",
                     "PRODUTOSINFORMACOESNUTRICIONAIS.TXT", "PRODUTOSRECEITAS.TXT"}};
        case modRamuza:
            return {{"RAMUZA_ORIGINAL.TXT"}};
        case modToledoMGV5:
        case modToledoMGV6:
        case modToledoMGV7:
        case modToledoMGV5Ver1:
        case modTriunfoRdc429:
            // Positions 4 and 5 have names only under modUranoURF32; the two nulls keep TARA.TXT
            // at 6 and the names after it in step.
            return {{"ITENSMGV.TXT", "DEPTO.TXT", "TXINFO.TXT", "INFNUTRI.TXT", nullptr, nullptr, "TARA.TXT",
                     "TXFORN.TXT", "FRACIONA.TXT", "CAMPEXT1.TXT", "CAMPEXT2.TXT", "CONSERVA.TXT",
                     "TXTECLAS.TXT", "Opecad.txt"}};
    }
    return {};
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string data;
    for (const auto& line : lines) {
        data += platform::sys::Utf8ToCp1252(line);
        data += "\r\n";
    }
    // Binary mode keeps Windows from expanding the \n of the CRLF added above a second time. An
    // existing file is replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw platform::sys::Exception("Cannot create file \"" + path + "\"");
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closing flushes the buffer, so a full disk may show up only here; the stream is therefore
    // tested after the close and not just after the write.
    out.close();
    if (!out) throw platform::sys::Exception("Cannot write file \"" + path + "\"");
}

}  // namespace

std::string ProgressoProduto(const TOrviCargaBalItem& item) {
    char code[24];
    // At least six digits, padded with zeros: 42 becomes 000042, while 1234567 keeps all seven.
    std::snprintf(code, sizeof code, "%.6d", static_cast<int>(item.Codigo));
    return std::string("Gerando produto ") + code + " " + item.Descricao;
}

void TOrviCargaBal::GerarArquivos(const std::string& ADiretorio) {
    if (IsBlank(ADiretorio))
        throw EOrviCargaBal("Informe o diretório onde serão gerados os arquivos de carga!");
    // With an error code, a folder that cannot be examined counts as not being a directory and
    // gives the message below instead of a filesystem exception.
    std::error_code ec;
    if (!std::filesystem::is_directory(ADiretorio, ec)) throw EOrviCargaBal("Diretorio informado não existe!");
    if (Produtos.Count() == 0) throw EOrviCargaBal("Não foram informados os produtos para a geração!");

    // Cleared only after the checks, so a refused call leaves the paths of the previous load in
    // place.
    ArquivosGerados.clear();
    Listas listas;
    const int total = Produtos.Count();
    Progresso("Iniciando a geração dos arquivos", 0, total);
    auto step = [&](int index) {
        Progresso(ProgressoProduto(Produtos[index]), index, total);
    };
    switch (Modelo) {
        case modFilizola: GerarFilizola(Produtos, listas, step); break;
        case modToledo: GerarToledo(Produtos, listas, step); break;
        case modUrano:
        case modUranoS: GerarUrano(Modelo, Produtos, listas, step); break;
        case modUranoURF32: GerarUranoURF32(Produtos, listas, step); break;
        case modRamuza: GerarRamuza(Produtos, listas, step); break;
        // Takes the five layouts that share the ITENSMGV.TXT set in NamesFor. A layout added to
        // the enum without a case here would also end up in GerarMGV.
        default:
            GerarMGV(Modelo, Produtos, listas, step);
            if (Modelo == modToledoMGV6 || Modelo == modToledoMGV7) {
                for (int i = 0; i < Operadores.Count(); ++i) {
                    listas.At(kOperadores).Add(RegistroOperador(Modelo, Operadores[i]));
                    // This count restarts at 0 with the number of operators as its total, so a
                    // progress bar has to accept a total that changes during the run.
                    Progresso("Gerando operador " + Operadores[i].Codigo + " " + Operadores[i].Nome, i,
                              Operadores.Count());
                }
            }
            break;
    }

    std::string dir = ADiretorio;
    if (dir.back() != '/' && dir.back() != '\\') dir += '/';
    const FileNames names = NamesFor(Modelo);
    for (int i = 0; i < kListCount; ++i) {
        const auto lines = listas.At(i).Lines();
        // A list without lines creates no file, and a file of that name from an earlier load stays
        // in the folder unchanged.
        if (lines.empty() || names.names[i] == nullptr) continue;
        const std::string path = dir + names.names[i];
        WriteLines(path, lines);
        // Added only once the file is complete, so after a write error the list holds exactly the
        // files that were finished.
        ArquivosGerados.push_back(path);
    }
    Progresso("Terminado", total, total);
}

}  // namespace backoffice::products::scales

// Simulator of the accounting-integration library: the seven functions with
// the results the point of sale relies on, answers set by the tests
// (QuorvelaSim_Define) and a record of every call (QuorvelaSim_Chamadas).
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

std::map<std::string, std::string>& Definicoes() {
    static std::map<std::string, std::string> d;
    return d;
}
std::string& Chamadas() {
    static std::string c;
    return c;
}
int proximoId = 5000;

std::string Def(const std::string& chave, const std::string& padrao = "") {
    auto it = Definicoes().find(chave);
    return it == Definicoes().end() ? padrao : it->second;
}

void Copia(char* destino, int tamanho, const std::string& texto) {
    if (!destino || tamanho <= 0) return;
    std::size_t n = texto.size() < static_cast<std::size_t>(tamanho - 1) ? texto.size() : tamanho - 1;
    std::memcpy(destino, texto.data(), n);
    destino[n] = '\0';
}

void Registra(const std::string& linha) { Chamadas() += linha + "\n"; }

// Writes the settings file as the library does, readable by its owner only.
void GravaIni(const std::string& empresa, const std::string& tipo, const std::string& token) {
    const std::string arquivo = Def("PASTA") + "/QUORVELA_" + empresa + ".ini";
    std::FILE* f = std::fopen(arquivo.c_str(), "wb");
    if (!f) return;
    std::fprintf(f, "[GERAL]\r\nTIPO=%s\r\n[DRAVELIN]\r\nTOKEN=%s\r\nDATA=19/12/2026\r\nHORA=10:00:00\r\n",
                 tipo.c_str(), token.c_str());
    std::fclose(f);
    chmod(arquivo.c_str(), S_IRUSR | S_IWUSR);
}

}  // namespace

extern "C" {

void QuorvelaSim_Define(const char* chave, const char* valor) { Definicoes()[chave] = valor ? valor : ""; }
void QuorvelaSim_Limpa() {
    Definicoes().clear();
    Chamadas().clear();
    proximoId = 5000;
}
void QuorvelaSim_Chamadas(char* resultado, int tamanho) { Copia(resultado, tamanho, Chamadas()); }

// "Valido" unless TOKEN_VALIDO is "N": then the token is renewed in the file.
// "R": renewed in the file and still answered "Valido".
void ValidaGeraTokenIni(char* resultado, int tamanho, const char* empresa) {
    Registra(std::string("ValidaGeraTokenIni|") + empresa);
    if (Def("TOKEN_VALIDO", "S") == "R") GravaIni(empresa, "1", Def("TOKEN_NOVO", "TOKEN-RENOVADO"));
    if (Def("TOKEN_VALIDO", "S") == "N") {
        GravaIni(empresa, "1", Def("TOKEN_NOVO", "TOKEN-RENOVADO"));
        Copia(resultado, tamanho, "Token renovado");
        return;
    }
    Copia(resultado, tamanho, "Valido");
}

// The identifier (ID, else a running number), or the text of ERRO.
void AddOrUpdateNota(char* resultado, int tamanho, const char* token, const char* chave, const char* serie,
                     const char* cnpj, int status, int numero, int modelo, double emissao, double evento,
                     const char* xml) {
    char datas[64];
    std::snprintf(datas, sizeof datas, "%.0f|%s", emissao, evento > 0 ? "data" : "0");
    Registra(std::string("AddOrUpdateNota|") + token + "|" + chave + "|" + serie + "|" + cnpj + "|" +
             std::to_string(status) + "|" + std::to_string(numero) + "|" + std::to_string(modelo) + "|" + datas +
             "|" + xml);
    const std::string erro = Def("ERRO");
    if (!erro.empty()) {
        Copia(resultado, tamanho, erro);
        return;
    }
    const std::string id = Def("ID");
    Copia(resultado, tamanho, id.empty() ? std::to_string(proximoId++) : id);
}

// An identifier for a file that exists (ONVIO_ID when set); "" (a communication problem) otherwise or with ONVIO_FORA.
void EnviaXmlTidHTTP(char* resultado, int tamanho, const char* empresa, const char* xml) {
    Registra(std::string("EnviaXmlTidHTTP|") + empresa + "|" + xml);
    std::FILE* f = std::fopen(xml, "rb");
    if (!f || Def("ONVIO_FORA") == "S") {
        if (f) std::fclose(f);
        Copia(resultado, tamanho, "");
        return;
    }
    std::fclose(f);
    const std::string id = Def("ONVIO_ID");
    Copia(resultado, tamanho, id.empty() ? std::to_string(proximoId++) : id);
}

void ConsultaIntegraApiTidHTTP(char* resultado, int tamanho, const char* empresa, const char* id) {
    Registra(std::string("ConsultaIntegraApiTidHTTP|") + empresa + "|" + id);
    Copia(resultado, tamanho, std::string("Documento ") + id + " integrado");
}

// The identifier of a key set with NOTA_<key>, else "Nao encontrada".
void GetNotaChave(char* resultado, int tamanho, const char* token, const char* chave) {
    Registra(std::string("GetNotaChave|") + token + "|" + chave);
    Copia(resultado, tamanho, Def(std::string("NOTA_") + chave, "Nao encontrada"));
}

void ConfiguraApiDrv(const char* empresa) {
    Registra(std::string("ConfiguraApiDrv|") + empresa);
    GravaIni(empresa, "1", Def("TOKEN_NOVO", "TOKEN-CONFIGURADO"));
}

void Configura(const char* empresa) {
    Registra(std::string("Configura|") + empresa);
    GravaIni(empresa, "2", "");
}

// A correction letter: the identifier (CCE_ID, else a running number), or the text of ERRO.
void AddCceMV(char* resultado, int tamanho, const char* empresa, const char* serie, const char* chave, const char* cnpj,
              const char* numero, const char* dataHora, const char* sequencia, const char* correcao, const char* xml) {
    Registra(std::string("AddCceMV|") + empresa + "|" + serie + "|" + chave + "|" + cnpj + "|" + numero + "|" +
             dataHora + "|" + sequencia + "|" + correcao + "|" + xml);
    const std::string erro = Def("ERRO");
    if (!erro.empty()) {
        Copia(resultado, tamanho, erro);
        return;
    }
    const std::string id = Def("CCE_ID");
    Copia(resultado, tamanho, id.empty() ? std::to_string(proximoId++) : id);
}

}  // extern "C"

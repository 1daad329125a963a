#pragma once
// confintegrador.ini: one CONFIGn section per database served, GERAL for
// the monitor program and the log. Read once at start.
#include <stdexcept>
#include <string>
#include <vector>

namespace integrador {

// One database to serve.
struct TConfigs {
    std::string caminho;         // CAMINHO
    std::string Servidor;        // SERVIDOR
    std::string PastaOrcamento;  // PASTA_ORCAMENTO
    bool BancoPAF = false;       // PAF
    bool TiraZeros = false;      // TIRAZAROS
    std::string PastaArquivos;   // PASTA, ends with the folder separator
    int RetiraZeros = 0;         // ZEROSRETIRA
    int Empresa = 1;             // EMPRESA
    // The connection name of SERVIDOR and CAMINHO (a host inside CAMINHO
    // wins, an empty SERVIDOR with a plain path is the embedded engine).
    std::string NomeBanco() const;
};

// No CONFIG1 section: the program cannot serve anything.
class FaltandoConfiguracoes : public std::runtime_error {
public:
    FaltandoConfiguracoes() : std::runtime_error("Faltando Configurações") {}
};

struct ConfigIntegrador {
    std::vector<TConfigs> Configs;  // in section order
    std::string ArquivoLog;
    bool GravaLog = false;
    std::string Monitor;
    // The station's database account (dovuzazodav.ini beside the program).
    std::string UsuarioBanco = "SYSDBA";
    std::string SenhaBanco;

    // Reads pasta/confintegrador.ini, writing back the defaults the program
    // fills in. Throws FaltandoConfiguracoes without CONFIG1, and the
    // conversion error for a ZEROSRETIRA that is not a whole number.
    static ConfigIntegrador Le(const std::string& pasta);
};

inline constexpr const char* kArquivoConfig = "confintegrador.ini";

}  // namespace integrador

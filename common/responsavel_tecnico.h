#pragma once
// The technical responsible named in the NF-e a station issues: PafEcf.ini
// [REPONSAVEL_TECNICO] (ATIVAR, CNPJ, NOME_CONTATO, TELEFONE_CONTATO,
// EMAIL_CONTATO), a missing key taken from `padrao`, then the section written
// back whole so the file shows what is used. `Responsavel` is a program's
// record with Ativar, CNPJ, NomeContato, Telefone and Email.
#include <platform/sys/ini.h>

#include <functional>
#include <string>

namespace common {

template <class Responsavel>
void LeResponsavelTecnico(platform::sys::TIniFile& ini, Responsavel& r,
                          const std::function<std::string(const char* chave)>& padrao) {
    constexpr const char* sec = "REPONSAVEL_TECNICO";
    r.Ativar = ini.ReadString(sec, "ATIVAR", "S") == "S";
    r.CNPJ = ini.ReadString(sec, "CNPJ", padrao("CNPJ"));
    r.NomeContato = ini.ReadString(sec, "NOME_CONTATO", padrao("NOME_CONTATO"));
    r.Telefone = ini.ReadString(sec, "TELEFONE_CONTATO", padrao("TELEFONE_CONTATO"));
    r.Email = ini.ReadString(sec, "EMAIL_CONTATO", padrao("EMAIL_CONTATO"));
    ini.WriteString(sec, "ATIVAR", r.Ativar ? "S" : "N");
    ini.WriteString(sec, "CNPJ", r.CNPJ);
    ini.WriteString(sec, "NOME_CONTATO", r.NomeContato);
    ini.WriteString(sec, "TELEFONE_CONTATO", r.Telefone);
    ini.WriteString(sec, "EMAIL_CONTATO", r.Email);
}

}  // namespace common

#pragma once
// The register of a record a windowless service keeps: the engine's cycle
// (rights, question, messages) over the service's own save and delete.
#include <common/table_register.h>

#include <string>
#include <vector>

namespace common {

// The service answers the save and the delete; the delete asks the right
// "E" only (the service knows where its rows may not go). Its Gravar reads
// the form's texts by column with the helpers below.
class RegistroServico : public RegistroCadastro {
public:
    using RegistroCadastro::RegistroCadastro;

    Resultado PodeExcluir(int codigo, const std::vector<int>& pais = {}) override;
    // PodeExcluir, then the service's delete.
    Resultado Excluir(int codigo, const std::vector<int>& pais = {}) override;

protected:
    // The service's delete once the right is there.
    virtual Resultado ExcluiNoServico(int codigo, const std::vector<int>& pais) = 0;

    static std::string Texto(const Valores& v, const std::string& coluna);
    // A whole number, `padrao` when empty or not one.
    static int Inteiro(const Valores& v, const std::string& coluna, int padrao = 0);
    // A decimal ("," or "."), 0 when empty or not one.
    static double Numero(const Valores& v, const std::string& coluna);
    // Saved under `codigo`.
    static Resultado Gravado(int codigo);
    // A service's refusal: its right's text the "Aviso" box, else the message at `campo`.
    static Resultado Falha(const std::string& mensagem, const std::string& campo = {});
};

}  // namespace common

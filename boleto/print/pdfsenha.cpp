/*
 * Rewrites a finished PDF as an encrypted copy, wholly in memory, and turns qpdf's exceptions into
 * the component's own error.
 */
#include "boleto/print/pdfsenha.h"

// Newer qpdf: std::shared_ptr throughout, no PointerHolder.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include "boleto/types.h"

namespace boleto::detail {

std::string ProtegerPdf(const std::string& pdf, const std::string& senha) {
    try {
        QPDF doc;
        // The name is only a label for qpdf's messages. The bytes are not copied, so pdf must
        // outlive doc.
        doc.processMemoryFile("boleto.pdf", pdf.data(), pdf.size());
        QPDFWriter writer(doc);
        writer.setOutputMemory();
        writer.setR6EncryptionParameters(senha.c_str(), senha.c_str(), false, false, false, false, false, false,
                                         qpdf_r3p_full, true);
        writer.write();
        // getBuffer hands ownership to the caller, hence the unique_ptr.
        std::unique_ptr<Buffer> buffer(writer.getBuffer());
        return {reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize()};
    } catch (const std::exception& e) {
        throw EOrviBoleto(std::string("Não foi possível proteger o PDF com senha: ") + e.what());
    }
}

}  // namespace boleto::detail

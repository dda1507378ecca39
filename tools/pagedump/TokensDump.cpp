/*
 * Runs the lexer over one file and prints each token on its own line, with its text or its level
 * and attributes, and then its ids.
 */
#include "TokensDump.h"

#include "Quoted.h"
#include "reader/Lexer.h"
#include "reader/Symbols.h"

#include <iostream>

int TokensDump(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::cerr << "usage: pagedump tokens FILE\n";
        return 2;
    }
    THtmlLexer lexer;
    lexer.Source.OpenFile(args[0]);
    lexer.Reset();
    // The first character is read ahead, after opening and resetting, before any token is asked
    // for.
    lexer.NextChar();
    std::cout << "encoding " << lexer.Source.EncodingName() << '\n';
    do {
        lexer.NextToken();
        std::string line(SymbolName(lexer.CurSymbol));
        if (lexer.CurSymbol == hsText || lexer.CurSymbol == hsOtherChar
            || IsRawTextSymbol(lexer.CurSymbol)) {
            line += ' ';
            line += Quoted(lexer.TokenText);
        } else if (lexer.CurSymbol != hsEof) {
            // A level of 0 means there is none to show.
            if (lexer.HeadingLevel != 0) {
                line += " level=" + std::to_string(lexer.HeadingLevel);
            }
            if (IsAttributeTag(lexer.CurSymbol)) {
                for (const auto& attribute : lexer.AttrList) {
                    line += " [";
                    line += SymbolName(attribute->Which);
                    line += ' ' + std::to_string(attribute->Value) + ' ' + Quoted(attribute->Name);
                    line += ']';
                }
            }
        }
        for (const std::string& id : lexer.Ids) {
            line += " id=" + Quoted(id);
        }
        // The list is emptied after each token so that its ids are not printed again with the
        // next.
        lexer.Ids.clear();
        line += '\n';
        std::cout << line;
    } while (lexer.CurSymbol != hsEof);
    return 0;
}

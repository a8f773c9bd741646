// SPDX-License-Identifier: Zlib
// GL 1.1, GLU and GLUT behaviour where emscripten 3.1.6's emulation falls
// short, for the calls that the framework and its applications make. Linked
// after emscripten's own libraries (--js-library), so these definitions
// replace theirs.
//
// What 3.1.6 gets wrong, and what this file does instead:
// - Immediate mode packs attributes in call order and wants every vertex to
//   bring its own; a normal or colour given once for several vertices (or
//   before glBegin, or kept across glEnd) garbles the vertex data. Here
//   glNormal3f and glColor4f (and glColor3f, 3ub, 4ub, 3fv, 4fv, which
//   otherwise miss it) only set the current normal and colour, as in
//   GL 1.1, and each glVertex sends position, current normal and current
//   colour, always in that layout.
// - gluPerspective replaces the current matrix and gluLookAt leaves it as it
//   is; GL 1.1's GLU multiplies both onto the current matrix.
// - glColorMaterial and glutGetWindow are missing, and GL_COLOR_MATERIAL is
//   ignored: lit drawing never takes the current colour as its material.
// - GLUT's pointer motion callbacks get the position before the move
//   instead of the one after it.
// - exit() from a key or mouse callback neither ends the runtime (GLUT's
//   pending idle timer keeps it alive) nor stays inside the program: its
//   ExitStatus escapes to the browser as an uncaught exception.
// - glShadeModel prints a notice on every program start; smooth shading is
//   what the emulation draws anyway.
// - GLUT's full screen is the browser's Fullscreen API: refused without a
//   user gesture and sized to the monitor. Here the page is the screen: full
//   screen is the canvas filling the page (and following its size), a window
//   is the canvas at its own size and place inside the page, and
//   glutGet(GLUT_WINDOW_X/Y) reports that place.

var LibraryZruGlLayer = {
  $zruGl: {
    normal: [0, 0, 1], // GL 1.1's initial current normal
    color: [1, 1, 1, 1], // and colour
    colorMaterial: [0x408 /* GL_FRONT_AND_BACK */, 0x1602 /* GL_AMBIENT_AND_DIFFUSE */],
    colorMaterialOn: false,
  },

  // --- Immediate mode --------------------------------------------------------

  glNormal3f__deps: ['$zruGl'],
  glNormal3f: function(x, y, z) {
    zruGl.normal[0] = x;
    zruGl.normal[1] = y;
    zruGl.normal[2] = z;
  },

  $zruGlColor__deps: ['$zruGl', '$GLImmediate'],
  $zruGlColor: function(r, g, b, a) {
    // Clamped as GL 1.1 clamps a colour on its way into the pipeline.
    var c = zruGl.color;
    c[0] = Math.max(Math.min(r, 1), 0);
    c[1] = Math.max(Math.min(g, 1), 0);
    c[2] = Math.max(Math.min(b, 1), 0);
    c[3] = Math.max(Math.min(a, 1), 0);
    // Drawing from client arrays without a colour array takes this one.
    for (var i = 0; i < 4; i++) GLImmediate.clientColor[i] = c[i];
  },
  glColor4f__deps: ['$zruGlColor'],
  glColor4f: function(r, g, b, a) { zruGlColor(r, g, b, a); },
  // The emulation's other forms do not reach the colour above: each sets it here.
  glColor3f__deps: ['$zruGlColor'],
  glColor3f: function(r, g, b) { zruGlColor(r, g, b, 1); },
  glColor3ub__deps: ['$zruGlColor'],
  glColor3ub: function(r, g, b) { zruGlColor((r & 255) / 255, (g & 255) / 255, (b & 255) / 255, 1); },
  glColor4ub__deps: ['$zruGlColor'],
  glColor4ub: function(r, g, b, a) { zruGlColor((r & 255) / 255, (g & 255) / 255, (b & 255) / 255, (a & 255) / 255); },
  glColor3fv__deps: ['$zruGlColor'],
  glColor3fv: function(p) {
    zruGlColor({{{ makeGetValue('p', '0', 'float') }}}, {{{ makeGetValue('p', '4', 'float') }}}, {{{ makeGetValue('p', '8', 'float') }}}, 1);
  },
  glColor4fv__deps: ['$zruGlColor'],
  glColor4fv: function(p) {
    zruGlColor({{{ makeGetValue('p', '0', 'float') }}}, {{{ makeGetValue('p', '4', 'float') }}}, {{{ makeGetValue('p', '8', 'float') }}}, {{{ makeGetValue('p', '12', 'float') }}});
  },

  // One vertex with the current normal and colour: 3 floats, 4 bytes, 4
  // floats. The colour goes as bytes rounded to nearest, GL's conversion to
  // an 8-bit framebuffer (the emulation truncates); measured against Mesa,
  // floats here make twice as many pixels differ by a level.
  $zruGlVertex__deps: ['$zruGl', '$zruGlCaps', '$GLImmediate', '$GLEmulation'],
  $zruGlVertex: function(x, y, z, w) {
    var d = GLImmediate.vertexData;
    var n = zruGl.normal, c = zruGl.color;
    if (zruGl.colorMaterialOn && GLEmulation.lightingEnabled) {
      var mode = zruGl.colorMaterial[1];
      if (mode == 0x1200 /* GL_AMBIENT */ || mode == 0x1602 /* GL_AMBIENT_AND_DIFFUSE */) GLEmulation.materialAmbient.set(c);
      if (mode == 0x1201 /* GL_DIFFUSE */ || mode == 0x1602) GLEmulation.materialDiffuse.set(c);
      if (mode == 0x1202 /* GL_SPECULAR */) GLEmulation.materialSpecular.set(c);
      if (mode == 0x1600 /* GL_EMISSION */) GLEmulation.materialEmission.set(c);
    }
    var i = GLImmediate.vertexCounter;
    d[i++] = n[0]; d[i++] = n[1]; d[i++] = n[2];
    GLImmediate.vertexCounter = i;
    GLImmediate.addRendererComponent(GLImmediate.NORMAL, 3, GLctx.FLOAT);
    var u = GLImmediate.vertexDataU8, b = i << 2;
    u[b] = Math.round(c[0] * 255); u[b + 1] = Math.round(c[1] * 255); u[b + 2] = Math.round(c[2] * 255); u[b + 3] = Math.round(c[3] * 255);
    i++;
    GLImmediate.vertexCounter = i;
    GLImmediate.addRendererComponent(GLImmediate.COLOR, 4, GLctx.UNSIGNED_BYTE);
    d[i++] = x; d[i++] = y; d[i++] = z; d[i++] = w;
    GLImmediate.vertexCounter = i;
    GLImmediate.addRendererComponent(GLImmediate.VERTEX, 4, GLctx.FLOAT);
  },

  glVertex2f__deps: ['$zruGlVertex'],
  glVertex2f: function(x, y) { zruGlVertex(x, y, 0, 1); },
  glVertex3f__deps: ['$zruGlVertex'],
  glVertex3f: function(x, y, z) { zruGlVertex(x, y, z, 1); },
  glVertex4f__deps: ['$zruGlVertex'],
  glVertex4f: function(x, y, z, w) { zruGlVertex(x, y, z, w); },

  // Colour material: the emulation drops glEnable(GL_COLOR_MATERIAL) and its
  // lighting takes the material from glMaterial alone. Here, while colour
  // material and lighting are on, each vertex's colour becomes the material
  // that glColorMaterial names (the last vertex's colour for a whole glBegin).
  glColorMaterial__deps: ['$zruGl'],
  glColorMaterial: function(face, mode) {
    zruGl.colorMaterial[0] = face;
    zruGl.colorMaterial[1] = mode;
  },

  // Wraps the emulation's glEnable and glDisable once GLEmulation.init has
  // installed them (this postset runs after its own).
  $zruGlCaps__deps: ['$zruGl', '$GLEmulation'],
  $zruGlCaps__postset: 'zruGlCaps.install();',
  $zruGlCaps: {
    install: function() {
      var enable = _glEnable, disable = _glDisable;
      _glEnable = function(cap) {
        if (cap == 0xB57 /* GL_COLOR_MATERIAL */) zruGl.colorMaterialOn = true;
        enable(cap);
      };
      _glDisable = function(cap) {
        if (cap == 0xB57 /* GL_COLOR_MATERIAL */) zruGl.colorMaterialOn = false;
        disable(cap);
      };
    },
  },

  glShadeModel: function(mode) {},

  // --- GLU: onto the current matrix ---------------------------------------------

  $zruGlMultiply__deps: ['$GLImmediate'],
  $zruGlMultiply: function(m) {
    var current = GLImmediate.currentMatrix;
    GLImmediate.matricesModified = true;
    GLImmediate.matrixVersion[current] = (GLImmediate.matrixVersion[current] + 1) | 0;
    GLImmediate.matrixLib.mat4.multiply(GLImmediate.matrix[current], m);
  },

  gluPerspective__deps: ['$zruGlMultiply', '$GLImmediate'],
  gluPerspective: function(fovy, aspect, near, far) {
    zruGlMultiply(GLImmediate.matrixLib.mat4.perspective(fovy, aspect, near, far));
  },

  gluLookAt__deps: ['$zruGlMultiply', '$GLImmediate'],
  gluLookAt: function(ex, ey, ez, cx, cy, cz, ux, uy, uz) {
    zruGlMultiply(GLImmediate.matrixLib.mat4.lookAt([ex, ey, ez], [cx, cy, cz], [ux, uy, uz]));
  },

  // --- GLUT: the page is the screen ------------------------------------------------

  $zruScreen__deps: ['$GLUT', 'glutPostRedisplay'],
  $zruScreen: {
    full: false,
    x: 0,
    y: 0,
    listening: false,
    // Puts the canvas at (x, y) in the page, width x height pixels, and tells
    // the application when the size changed.
    place: function(x, y, width, height) {
      var canvas = Module['canvas'];
      zruScreen.x = x;
      zruScreen.y = y;
      canvas.style.left = x + 'px';
      canvas.style.top = y + 'px';
      canvas.style.width = width + 'px';
      canvas.style.height = height + 'px';
      canvas.width = width;
      canvas.height = height;
      if (GLUT.reshapeFunc) {
        {{{ makeDynCall('vii', 'GLUT.reshapeFunc') }}}(width, height);
      }
      _glutPostRedisplay();
    },
    fill: function() {
      if (zruScreen.full) {
        zruScreen.place(0, 0, window.innerWidth, window.innerHeight);
      }
    },
  },

  // GLUT's event handlers, mended before glutInit registers them: motion
  // reports the new position, and an exit() inside a callback ends the
  // program there instead of escaping the browser's event dispatch as an
  // uncaught exception. Events after the end reach nothing.
  $zruGlutEvents__deps: ['$GLUT', '$Browser'],
  $zruGlutEvents__postset: 'zruGlutEvents.install();',
  $zruGlutEvents: {
    motion: function(event) {
      var lastX = Browser.mouseX, lastY = Browser.mouseY;
      Browser.calculateMouseEvent(event);
      var x = Browser.mouseX, y = Browser.mouseY;
      if (x == lastX && y == lastY) return;
      if (GLUT.buttons == 0 && event.target == Module['canvas'] && GLUT.passiveMotionFunc) {
        event.preventDefault();
        GLUT.saveModifiers(event);
        {{{ makeDynCall('vii', 'GLUT.passiveMotionFunc') }}}(x, y);
      } else if (GLUT.buttons != 0 && GLUT.motionFunc) {
        event.preventDefault();
        GLUT.saveModifiers(event);
        {{{ makeDynCall('vii', 'GLUT.motionFunc') }}}(x, y);
      }
    },
    install: function() {
      GLUT.onMousemove = zruGlutEvents.motion;
      ['onKeydown', 'onKeyup', 'onMousemove', 'onMouseButtonDown', 'onMouseButtonUp', 'onMouseWheel'].forEach(
        function(name) {
          var handler = GLUT[name];
          GLUT[name] = function(event) {
            if (ABORT || runtimeExited) return;
            try {
              handler(event);
            } catch (e) {
              if (!(e instanceof ExitStatus)) throw e;
            }
          };
        });
    },
  },

  // exit() ends the program at once, as a process's exit does, even while
  // GLUT's idle timer keeps the runtime alive (3.1.6 would carry on running).
  exit: function(status) {
    noExitRuntime = false;
    runtimeKeepaliveCounter = 0;
    exit(status);
  },

  glutGetWindow__deps: ['$zruGlutEvents'],
  glutGetWindow: function() {
    return Module.ctx ? 1 : 0; // the one window, once it exists
  },

  glutFullScreen__deps: ['$zruScreen'],
  glutFullScreen: function() {
    zruScreen.full = true;
    if (!zruScreen.listening) {
      zruScreen.listening = true;
      window.addEventListener('resize', zruScreen.fill);
      __ATEXIT__.push(function() { window.removeEventListener('resize', zruScreen.fill); });
    }
    zruScreen.fill();
  },

  glutReshapeWindow__deps: ['$zruScreen'],
  glutReshapeWindow: function(width, height) {
    zruScreen.full = false;
    zruScreen.place(zruScreen.x, zruScreen.y, width, height);
  },

  glutPositionWindow__deps: ['$zruScreen'],
  glutPositionWindow: function(x, y) {
    var canvas = Module['canvas'];
    zruScreen.full = false;
    zruScreen.place(x, y, canvas.width, canvas.height);
  },

  glutGet__deps: ['$zruScreen', '$GLUT'],
  glutGet: function(type) {
    switch (type) {
      case 100: return zruScreen.x; // GLUT_WINDOW_X
      case 101: return zruScreen.y; // GLUT_WINDOW_Y
      case 102: return Module['canvas'].width; // GLUT_WINDOW_WIDTH
      case 103: return Module['canvas'].height; // GLUT_WINDOW_HEIGHT
      case 0x1FA: return 0; // GLUT_WINDOW_BORDER_WIDTH: the canvas has no frame
      case 0x1FB: return 0; // GLUT_WINDOW_HEADER_HEIGHT
      case 200: return window.innerWidth; // GLUT_SCREEN_WIDTH
      case 201: return window.innerHeight; // GLUT_SCREEN_HEIGHT
      case 700: return Date.now() - GLUT.initTime; // GLUT_ELAPSED_TIME
      default: return -1; // what GLUT answers for a query it does not know
    }
  },

  // The window's first reshape and display, then back to the browser, which
  // runs the callbacks from here on (the C++ caller never regains control).
  glutMainLoop__deps: ['$GLUT', 'glutPostRedisplay'],
  glutMainLoop: function() {
    var canvas = Module['canvas'];
    if (GLUT.reshapeFunc) {
      {{{ makeDynCall('vii', 'GLUT.reshapeFunc') }}}(canvas.width, canvas.height);
    }
    _glutPostRedisplay();
    throw 'unwind';
  },
};

mergeInto(LibraryManager.library, LibraryZruGlLayer);
